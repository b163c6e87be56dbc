#include "common/ui/TRestorePos.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace torvane {
namespace {

QSettings store(const QString& key) {
    return QSettings(QStringLiteral("Torvane"), key);
}

} // namespace

TRestorePos::TRestorePos(QWidget* form)
    : QObject(form)
    , form_(form) {
    form_->installEventFilter(this);
}

bool TRestorePos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ && event->type() == QEvent::Show)
        shown_ = true;
    return QObject::eventFilter(watched, event);
}

TRestorePos::~TRestorePos() {
    // The window is being destroyed (its children go first): its geometry is still there.
    if (!saved_)
        save();
}

void TRestorePos::setValueNames(const QString& prefix) {
    PosXValueName = prefix + "PosX";
    PosYValueName = prefix + "PosY";
    WidthValueName = prefix + "Width";
    HeightValueName = prefix + "Height";
}

void TRestorePos::restore() {
    if (!Enabled || KeyName.isEmpty())
        return;
    QSettings s = store(KeyName);
    const auto read = [&](const QString& name) -> std::optional<int> {
        bool ok = false;
        const int v = s.value(name).toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    };
    // Without a stored position the window system places the window (a dialog centred on
    // its parent): a move() to where the window happens to be would pin it to the corner.
    const auto x = read(PosXValueName);
    const auto y = read(PosYValueName);
    if (x || y)
        form_->move(x.value_or(form_->pos().x()), y.value_or(form_->pos().y()));
    if (Options & rpRestoreSize) {
        QSize size = form_->size();
        if (auto w = read(WidthValueName))
            size.setWidth(*w);
        if (auto h = read(HeightValueName))
            size.setHeight(*h);
        form_->resize(size);
    }
}

void TRestorePos::save() {
    saved_ = true;
    // A window never shown has no place of its own yet; what is stored stays.
    if (!Enabled || KeyName.isEmpty() || !shown_)
        return;
    // Position of the frame, size of the inside: what move() and resize() take back, so a
    // window does not creep by its frame from run to run.
    QRect rect(form_->pos(), form_->size());
    if ((Options & rpSaveNormal) && form_->isMaximized()) {
        const QRect normal = form_->normalGeometry();
        const QPoint frame = form_->geometry().topLeft() - form_->pos();
        rect = QRect(normal.topLeft() - frame, normal.size());
    }
    QSettings s = store(KeyName);
    s.setValue(PosXValueName, rect.x());
    s.setValue(PosYValueName, rect.y());
    if (Options & rpRestoreSize) {
        s.setValue(WidthValueName, rect.width());
        s.setValue(HeightValueName, rect.height());
    }
    s.sync();
}

} // namespace torvane
