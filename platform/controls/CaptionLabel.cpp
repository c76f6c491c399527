/*
 * Registers a QLabel subclass under the name "TiLabel" and keeps its background and text colours
 * as Windows colour values. Each colour is pushed into the widget palette whenever it changes. Two
 * canned looks share one helper, which sets the caption, both colours, a bold Arial font and
 * centred alignment.
 */
#include "CaptionLabel.h"

#include "OleFont.h"
#include "WinColor.h"

#include "ui/ControlRegistry.h"

namespace
{
// A namespace-scope constant, so it is built during static initialisation; its lambda creates a
// label for whatever parent the registry passes.
const ControlRegistration registration(
    QStringLiteral("TiLabel"), [](QWidget* parent) { return new CaptionLabel(parent); });

// Goes through the public setters, so each colour change refreshes the palette itself.
void useBanner(CaptionLabel& label, const QString& caption, uint32_t background, uint32_t text)
{
    label.setText(caption);
    label.setBackGroundColor(background);
    label.setFontColor(text);
    label.setFont(OleFont::toQFont(QStringLiteral("Arial"), 100000, true));
    label.setAlignment(Qt::AlignCenter);
}
} // namespace

CaptionLabel::CaptionLabel(QWidget* parent)
    : QLabel(parent)
    , m_backGroundColor(WinColor::ButtonFace)
{
    // Without auto-fill a QLabel leaves its background unpainted, and the palette's Window colour
    // would never show.
    setAutoFillBackground(true);
    applyColours();
}

void CaptionLabel::setBackGroundColor(uint32_t color)
{
    m_backGroundColor = color;
    applyColours();
}

void CaptionLabel::setFontColor(uint32_t color)
{
    m_fontColor = color;
    applyColours();
}

void CaptionLabel::applyWarningLook()
{
    useBanner(*this, QStringLiteral("WARNING"), 0x0000FF, 0x000000);
}

void CaptionLabel::applyNoteLook()
{
    useBanner(*this, QStringLiteral("NOTE"), 0xFF0000, 0xFFFFFF);
}

void CaptionLabel::applyColours()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WinColor::toQColor(m_backGroundColor));
    colours.setColor(QPalette::WindowText, WinColor::toQColor(m_fontColor));
    setPalette(colours);
}

#include "moc_CaptionLabel.cpp"
