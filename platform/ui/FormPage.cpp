/*
 * Builds a form page from a template of control specs measured in dialog units, and lets the
 * page's code reach and drive its controls by numeric id. buildTemplate sizes the page, creates
 * each widget by kind, places it and records it in an id map that control, windowText,
 * enableControl and the other accessors look up. Handlers attached through onClicked,
 * onTextChanged, onKillFocus and setTimer run through guard, which brackets the outermost handler
 * with handlerStarts and handlerReturned. User events first pass through
 * TransactionScope::runOutside. Radio buttons are grouped as the template is built, using state
 * that is reset at its end.
 */
#include "FormPage.h"

#include "ControlRegistry.h"
#include "DialogUnits.h"
#include "FontToFit.h"
#include "HandlerGuard.h"
#include "Pictures.h"
#include "PlatformLog.h"
#include "TemplateGroupBox.h"
#include "TimerService.h"
#include "TransactionScope.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace
{
// Property stamped on each registered control so idOf can recover its id from the widget alone.
const char* const kIdProperty = "controlId";

// Right wins over centre when both bits are set, and the default is left; the text is always
// centred vertically.
Qt::Alignment alignmentOf(unsigned style)
{
    if (style & ControlSpec::AlignRight)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (style & ControlSpec::AlignCenter)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* makeEdit(const ControlSpec& spec, QWidget* parent)
{
    // MultiLine picks a plain text editor. Otherwise a one-line edit is made, which alone honours
    // the NoBorder and alignment bits.
    if (spec.style & ControlSpec::MultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(spec.style & ControlSpec::ReadOnly);
        edit->setVerticalScrollBarPolicy(
            (spec.style & ControlSpec::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setPlainText(spec.text);
        return edit;
    }
    auto* edit = new QLineEdit(spec.text, parent);
    edit->setReadOnly(spec.style & ControlSpec::ReadOnly);
    edit->setFrame(!(spec.style & ControlSpec::NoBorder));
    edit->setAlignment(alignmentOf(spec.style));
    return edit;
}

// A push button whose text is wider than the room inside its frame draws it
// in a smaller font rather than over the frame, where its ends are lost; a
// text that fits keeps the page's font.
class FittedPushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // Paints through the style as a normal push button would, but puts the fitted font into both
    // the painter and the option's metrics, so the style measures the text as it is drawn.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QFont fitted = fittedFont(option);
        painter.setFont(fitted);
        option.fontMetrics = QFontMetrics(fitted);
        painter.drawControl(QStyle::CE_PushButton, option);
    }

private:
    QFont fittedFont(const QStyleOptionButton& option) const
    {
        // A font set in pixels reports pointSizeF as not positive, so it and an empty text both
        // keep the widget's own font.
        if (option.text.isEmpty() || font().pointSizeF() <= 0)
            return font();
        // The room is the style's contents rectangle, less the icon width and a 4-pixel gap when
        // there is an icon.
        int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
        if (!option.icon.isNull())
            room -= option.iconSize.width() + 4;
        return fontToFit(font(), room, option.text);
    }
};

QWidget* makeButton(const ControlSpec& spec, QWidget* parent)
{
    auto* button = new FittedPushButton(parent);
    // For a Bitmap button the spec text is a picture number for Pictures::load, not a caption; the
    // icon takes the picture's own size.
    if (spec.style & ControlSpec::Bitmap) {
        const QPixmap face = Pictures::load(spec.text.toInt());
        button->setIcon(face);
        button->setIconSize(face.size());
    } else {
        button->setText(spec.text);
    }
    button->setDefault(spec.style & ControlSpec::DefaultButton);
    // PushLike makes the button checkable, so it keeps a pressed state.
    button->setCheckable(spec.style & ControlSpec::PushLike);
    return button;
}

QWidget* makePicture(const ControlSpec& spec, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Pictures::load(spec.text.toInt()));
    return label;
}

QWidget* makeCombo(const ControlSpec& spec, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(spec.properties.value(QStringLiteral("items")).toStringList());
    // No entry is selected at first, even when the list has items.
    combo->setCurrentIndex(-1);
    return combo;
}

QWidget* makeProgress(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // Fixed 0 to 100 range with no text shown.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}
}

FormPage::FormPage(const QString& className, int templateId, QWidget* parent)
    : QWidget(parent)
    , m_className(className)
    , m_templateId(templateId)
{
    setObjectName(className);
    // Child controls created later inherit this font unless they set their own.
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
}

FormPage::~FormPage()
{
    // Timers are keyed on this page, and their callbacks capture it, so all are killed before it
    // goes.
    TimerService::instance().killAll(this);
}

void FormPage::buildTemplate(int widthDu, int heightDu, const std::vector<ControlSpec>& controls)
{
    // The page asks for room for every control it shows, the controls made
    // over its placeholders among them, even where one reaches past the
    // template's own size: a pane too small for that scrolls to it.
    QRect least = DialogUnits::toPx(0, 0, widthDu, heightDu);
    for (const ControlSpec& spec : controls) {
        if (!(spec.style & ControlSpec::Hidden) || spec.kind == ControlSpec::Kind::Placeholder)
            least |= DialogUnits::toPx(spec.x, spec.y, spec.w, spec.h);
    }
    // QRect's right and bottom are inclusive, hence the plus one: a control at x 300 and 40 pixels
    // wide has right() 339 and asks for a width of 340.
    setMinimumSize(QSize(least.right() + 1, least.bottom() + 1));
    for (const ControlSpec& spec : controls) {
        QWidget* widget = createControl(spec);
        // A null widget, such as a vendor class the registry lacks, is skipped and gets no id.
        if (!widget)
            continue;
        widget->setGeometry(DialogUnits::toPx(spec.x, spec.y, spec.w, spec.h));
        widget->setEnabled(!(spec.style & ControlSpec::Disabled));
        widget->setVisible(!(spec.style & ControlSpec::Hidden));
        // A negative id leaves the widget unregistered, so it cannot be reached by id.
        if (spec.id >= 0)
            addControl(spec.id, widget);
    }
    // Radio grouping state is reset so that a later template starts a fresh group; the button
    // groups made so far stay owned by the page.
    m_radioGroup = nullptr;
    m_lastWasRadio = false;
}

QWidget* FormPage::createControl(const ControlSpec& spec)
{
    // Any control that is not a radio ends the current radio run.
    const bool isRadio = spec.kind == ControlSpec::Kind::RadioButton;
    if (!isRadio)
        m_lastWasRadio = false;
    switch (spec.kind) {
    case ControlSpec::Kind::Static: {
        auto* label = new QLabel(spec.text, this);
        // Static text keeps its horizontal alignment but sits at the top and wraps, unlike edits,
        // which are centred vertically.
        label->setAlignment((alignmentOf(spec.style) & ~Qt::AlignVCenter) | Qt::AlignTop);
        label->setWordWrap(true);
        if (spec.style & ControlSpec::Border)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case ControlSpec::Kind::Edit:
        return makeEdit(spec, this);
    case ControlSpec::Kind::Button:
        return makeButton(spec, this);
    case ControlSpec::Kind::CheckBox:
        return new QCheckBox(spec.text, this);
    case ControlSpec::Kind::RadioButton: {
        auto* radio = new QRadioButton(spec.text, this);
        placeRadio(radio, spec);
        return radio;
    }
    case ControlSpec::Kind::GroupBox:
    case ControlSpec::Kind::Placeholder: {
        // GroupBox and Placeholder both make a TemplateGroupBox.
        auto* box = new TemplateGroupBox(spec.text, this);
        box->setAlignment(alignmentOf(spec.style) & Qt::AlignHorizontal_Mask);
        box->lower(); // group frames stay behind the controls drawn inside them
        return box;
    }
    case ControlSpec::Kind::ComboBox:
        return makeCombo(spec, this);
    case ControlSpec::Kind::ListBox:
        return new QListWidget(this);
    case ControlSpec::Kind::ProgressBar:
        return makeProgress(this);
    case ControlSpec::Kind::Picture:
        return makePicture(spec, this);
    case ControlSpec::Kind::Vendor: {
        // Vendor controls come from the registry by class name, and each spec property is then set
        // on the widget by name.
        QWidget* widget = ControlRegistry::instance().create(spec.className, this);
        if (!widget) {
            qCWarning(lcPlatform) << m_className << "cannot create" << spec.className << "for control" << spec.id;
            return nullptr;
        }
        for (auto it = spec.properties.begin(); it != spec.properties.end(); ++it)
            widget->setProperty(it.key().toLatin1().constData(), it.value());
        return widget;
    }
    }
    return nullptr;
}

void FormPage::placeRadio(QWidget* radio, const ControlSpec& spec)
{
    // Radios form a group from one marked as a group start (or the first after
    // another kind of control) up to the next such start.
    if (!m_radioGroup || !m_lastWasRadio || (spec.style & ControlSpec::GroupStart))
        m_radioGroup = new QButtonGroup(this);
    // The spec id becomes the button's id within its group.
    m_radioGroup->addButton(static_cast<QAbstractButton*>(radio), spec.id);
    m_lastWasRadio = true;
}

QWidget* FormPage::control(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void FormPage::addControl(int id, QWidget* widget)
{
    if (!widget)
        return;
    // The id becomes both the object name and a property; a second control with the same id
    // replaces the first in the map.
    widget->setObjectName(QString::number(id));
    widget->setProperty(kIdProperty, id);
    m_controls[id] = widget;
}

int FormPage::idOf(const QWidget* widget)
{
    const QVariant id = widget ? widget->property(kIdProperty) : QVariant();
    // Gives -1 for null or for a widget never registered through addControl.
    return id.isValid() ? id.toInt() : -1;
}

QRect FormPage::controlRect(int id) const
{
    const QWidget* widget = control(id);
    return widget ? widget->geometry() : QRect();
}

QRect FormPage::controlScreenRect(int id) const
{
    const QRect rect = controlRect(id);
    // Only the top-left corner is mapped and the size is kept; an unknown id gives an empty rect
    // at the page's origin on screen.
    return QRect(mapToGlobal(rect.topLeft()), rect.size());
}

QRect FormPage::screenToClient(const QRect& screen) const
{
    return QRect(mapFromGlobal(screen.topLeft()), screen.size());
}

QString FormPage::windowText(int id) const
{
    const QWidget* widget = control(id);
    // Each kind gives its own text, a combo box its current entry; an unknown id or any other kind
    // gives an empty string.
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return QString();
}

void FormPage::setWindowText(int id, const QString& text)
{
    QWidget* widget = control(id);
    // A combo box, any other kind or an unknown id is left unchanged.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
        // A text wider than its field shows its beginning ("1922.01 lbs/in.",
        // not "2.01 lbs/in."); a field the user is typing in keeps the cursor
        // where setText put it.
        if (!edit->hasFocus())
            edit->setCursorPosition(0);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        edit->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(text);
}

void FormPage::enableControl(int id, bool enable)
{
    if (QWidget* widget = control(id))
        widget->setEnabled(enable);
}

void FormPage::showControl(int id, bool show)
{
    if (QWidget* widget = control(id))
        widget->setVisible(show);
}

void FormPage::uncheckRadioGroup(int id)
{
    auto* radio = controlAs<QAbstractButton>(id);
    QButtonGroup* group = radio ? radio->group() : nullptr;
    if (!group)
        return;
    // Exclusivity is lifted while unchecking, since an exclusive group keeps its checked button
    // checked; it is restored afterwards.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

void FormPage::setTimer(int id, int ms)
{
    // The timer callback reaches onTimer through guard, like every other handler.
    TimerService::instance().arm(this, id, ms, [this, id] { guard("OnTimer", [this, id] { onTimer(id); }); });
}

void FormPage::killTimer(int id)
{
    TimerService::instance().kill(this, id);
}

bool FormPage::timerArmed(int id) const
{
    return TimerService::instance().isArmed(this, id);
}

bool FormPage::guard(const char* handler, const std::function<void()>& body)
{
    // where names the page class and the handler for HandlerGuard.
    const QString where = m_className + QLatin1Char(' ') + QLatin1String(handler);
    // Nested handlers share one bracket. A click handler that fires a text-changed handler reaches
    // depth 2, and handlerReturned runs once, when the depth falls back to 0.
    if (m_handlerDepth == 0)
        handlerStarts();
    ++m_handlerDepth;
    const bool ran = HandlerGuard::run(where, body);
    if (--m_handlerDepth == 0)
        HandlerGuard::run(where, [this, handler] { handlerReturned(handler); });
    return ran;
}

void FormPage::handle(const char* handler, std::function<void()> body)
{
    // User events run outside the current transaction and are marked as user input.
    TransactionScope::runOutside(
        this, [this, handler, body = std::move(body)] { guard(handler, body); }, TransactionScope::Origin::User);
}

void FormPage::onClicked(int id, const char* handler, std::function<void()> body)
{
    auto* button = controlAs<QAbstractButton>(id);
    if (!button)
        return;
    // A missing control or one that is not a button attaches nothing.
    connect(
        button, &QAbstractButton::clicked, this, [this, handler, body = std::move(body)] { handle(handler, body); });
}

void FormPage::onTextChanged(int id, const char* handler, std::function<void()> body)
{
    QWidget* widget = control(id);
    auto run = [this, handler, body = std::move(body)] { handle(handler, body); };
    // Only the two edit kinds are hooked; any other control attaches nothing.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        connect(edit, &QLineEdit::textChanged, this, run);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        connect(edit, &QPlainTextEdit::textChanged, this, run);
}

void FormPage::onKillFocus(int id, const char* handler, std::function<void()> body)
{
    QWidget* widget = control(id);
    if (!widget)
        return;
    // Each widget keeps one kill-focus handler: a later call replaces the earlier one, and the
    // page filters that widget's events.
    m_killFocus[widget] = { handler, std::move(body) };
    widget->installEventFilter(this);
}

bool FormPage::eventFilter(QObject* watched, QEvent* event)
{
    // Focus also moves while a transaction waits (another window becomes
    // active); the page hears of it after the transaction.
    // Enter in a single-line edit finishes the edit as leaving it does: what
    // the page does with the text, and its mark, do not wait for the focus.
    const bool finished = event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)
        && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
            || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // The handler is looked up again when the deferred call runs rather than captured now.
    if ((event->type() == QEvent::FocusOut || finished) && m_killFocus.count(watched)) {
        TransactionScope::runOutside(
            this,
            [this, watched] {
                auto it = m_killFocus.find(watched);
                if (it != m_killFocus.end())
                    guard(it->second.first, it->second.second);
            },
            // Enter is the user's key; a focus the program moves (a page
            // shown puts it on the tree) is no input a sequence gives way to.
            finished ? TransactionScope::Origin::User : TransactionScope::Origin::Program);
    }
    // The event is never consumed, so Enter and focus-out still reach the edit.
    return QWidget::eventFilter(watched, event);
}

void FormPage::setToolTips(const std::vector<std::pair<int, QString>>& tips)
{
    // Ids with no control are skipped.
    for (const auto& [id, text] : tips)
        if (QWidget* widget = control(id))
            widget->setToolTip(text);
}

#include "moc_FormPage.cpp"
