#include "ui/qt/Binding.h"

#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <map>

namespace ui::qt {

namespace {
bool fontInstalled(const std::string& family);
} // namespace

QString toQ(const std::string& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

std::string fromQ(const QString& text) {
    return text.toStdString();
}

QColor toQ(Color color) {
    return QColor(color.r, color.g, color.b);
}

QFont fontFor(const QFont& base, const Font& font) {
    QFont f = base;
    if (!font.name.empty() && fontInstalled(font.name)) f.setFamily(QString::fromStdString(font.name));
    if (font.size > 0) f.setPointSize(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

namespace {
bool fontInstalled(const std::string& family) {
    // asked once per face: the font database does not change while the program runs
    static std::map<std::string, bool> known;
    auto it = known.find(family);
    if (it == known.end())
        it = known.emplace(family, QFontDatabase::hasFamily(QString::fromStdString(family))).first;
    return it->second;
}
} // namespace

void applyFont(QWidget* widget, const Font& font) {
    QFont f;
    f.setResolveMask(0);
    // a designed face that is not installed gives way to the desktop's own sans font
    if (!font.name.empty() && fontInstalled(font.name)) f.setFamily(QString::fromStdString(font.name));
    if (font.size > 0) f.setPointSize(font.size);
    if (font.bold) f.setBold(true);
    if (font.italic) f.setItalic(true);
    if (font.underline) f.setUnderline(true);
    if (font.strikeOut) f.setStrikeOut(true);
    widget->setFont(f); // cheap when nothing changed
}

void applyColors(QWidget* widget, Color background, Color text) {
    QPalette pal;
    pal.setResolveMask(0);
    if (background != colors::Window) pal.setColor(QPalette::Base, toQ(background));
    if (text != colors::WindowText) pal.setColor(QPalette::Text, toQ(text));
    widget->setPalette(pal);
}

QString hintText(const std::string& hint) {
    if (hint.empty()) return {};
    // as rich text so that '<' or '&' in a hint never turns it into markup; lines kept as written
    return QLatin1String("<p style='white-space:pre'>") + toQ(hint).toHtmlEscaped() + QLatin1String("</p>");
}

void applyVisible(QWidget* widget, bool visible) {
    if (!visible)
        widget->hide();
    else if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->show(); // only what was hidden: a new view is shown with the page that takes it
}

void applyControl(QWidget* widget, const Control& model) {
    if (widget->testAttribute(Qt::WA_ForceDisabled) == model.enabled()) widget->setEnabled(model.enabled());
    const QString tip = hintText(model.hint());
    if (widget->toolTip() != tip) widget->setToolTip(tip);
    applyVisible(widget, model.visible());
}

bool runEvent(Services& services, const std::function<void()>& action) {
    // the event's warnings once it has ended, however it ends
    struct Event {
        Dialogs& dialogs;
        explicit Event(Dialogs& d) : dialogs(d) { dialogs.eventBegins(); }
        ~Event() { dialogs.eventEnds(); }
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;
    } event(services.dialogs);
    return dispatch(services.dialogs, action);
}

ModelLink::ModelLink(Control& model, std::function<void()> onChange)
    : model_(model), id_(model.changed.connect(std::move(onChange))) {}

ModelLink::~ModelLink() {
    model_.changed.disconnect(id_);
}

} // namespace ui::qt
