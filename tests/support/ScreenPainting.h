#pragma once

// Tests look at what a widget shows through grab() and render(), which paint
// on demand. Painting the offscreen screen itself, at every show and update,
// is work no assertion looks at, and it took about a fifth of a page test's
// time. So the test programs leave it out, and a test that does look at the
// screen's own paintings (painting observers, counts of paint events) turns
// it back on for as long as it holds a ScreenPainting.
class ScreenPainting
{
public:
    ScreenPainting();
    ~ScreenPainting();
    ScreenPainting(const ScreenPainting&) = delete;
    ScreenPainting& operator=(const ScreenPainting&) = delete;

    // Called once by the test programs' main, before any window is made.
    static void leaveOutByDefault();
    static bool on();
};
