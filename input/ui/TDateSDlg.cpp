/*
 * Builds the 日付設定 dialog and keeps three views in step: the era label with its era-year box, the
 * month box, and the calendar's selected date. A change in either box moves the calendar through
 * the era helpers. showEraOfCalendar then rewrites the label and boxes from the calendar with
 * their signals blocked. pick moves to the start date and runs the dialog modally. A day click
 * stores the formatted date and accepts, while closing leaves result_ empty because showEvent
 * clears it.
 */
#include "input/ui/TDateSDlg.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace torvane {
TDateSDlg::TDateSDlg(QWidget* parent)
    : QDialog(parent) {
    setObjectName("DateSDlg");
    setWindowTitle(QString::fromUtf8("日付設定"));
    auto* v = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    era_ = new QLabel;
    era_->setObjectName("EraLabel");
    year_ = new QSpinBox;
    year_->setObjectName("YearEdit");
    // The wide range leaves the bounding of dates to the calendar's minimum and maximum.
    year_->setRange(0, 100000);
    month_ = new QSpinBox;
    month_->setObjectName("MonthEdit");
    month_->setRange(1, 12);
    strip->addWidget(era_);
    strip->addWidget(year_);
    strip->addWidget(new QLabel(QString::fromUtf8("年")));
    strip->addWidget(month_);
    strip->addWidget(new QLabel(QString::fromUtf8("月")));
    strip->addStretch(1);
    v->addLayout(strip);
    calendar_ = new QCalendarWidget;
    calendar_->setObjectName("Calendar");
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    // With the navigation bar hidden, the year and month boxes are the way to change the page.
    calendar_->setNavigationBarVisible(false);
    calendar_->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar_->setMinimumDate(QDate(1, 1, 1));
    calendar_->setMaximumDate(QDate(200000, 12, 31));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    v->addWidget(calendar_, 1);
    setTabOrder(year_, month_);

    connect(year_, &QSpinBox::valueChanged, this, &TDateSDlg::yearChanged);
    connect(month_, &QSpinBox::valueChanged, this, &TDateSDlg::monthChanged);
    connect(calendar_, &QCalendarWidget::clicked, this, &TDateSDlg::picked);
    // The filter goes on each box's inner line edit, where the mouse presses arrive.
    for (QSpinBox* field : {year_, month_})
        field->findChild<QLineEdit*>()->installEventFilter(this);
    resize(320, 260);
}

void TDateSDlg::moveTo(const era::Date& d) {
    // Day 1 first, then year, month and day: no step names a day that does not exist.
    QDate date = calendar_->selectedDate();
    date = QDate(date.year(), date.month(), 1);
    date = QDate(d.year, date.month(), 1);
    date = QDate(d.year, d.month, 1);
    // The day is clamped to the month's length: a start on day 31 moved into a 30-day month lands
    // on day 30.
    date = QDate(d.year, d.month, std::min(d.day, era::daysInMonth(d.year, d.month)));
    calendar_->setSelectedDate(date);
    // The page is set explicitly so the selected month is the one shown.
    calendar_->setCurrentPage(date.year(), date.month());
}

era::Date TDateSDlg::calendarDate() const {
    const QDate d = calendar_->selectedDate();
    return {d.year(), d.month(), d.day()};
}

sjis::Bytes TDateSDlg::pick(const era::Date& start) {
    moveTo(start);
    // exec's result is not used: result_ alone tells whether a day was picked.
    exec();
    return result_;
}

void TDateSDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts with no result, and each box's first click selects its text again.
    result_.clear();
    clickedFields_.clear();
    showEraOfCalendar();
}

void TDateSDlg::showEraOfCalendar() {
    const era::EraYearMonth shown = era::eraYearMonth(calendarDate());
    // yearChanged reads the next typed year as a year of this era.
    eraIndex_ = shown.era;
    // Without the blockers, setting the values would fire yearChanged and monthChanged and move
    // the calendar again.
    const QSignalBlocker blockYear(year_);
    const QSignalBlocker blockMonth(month_);
    era_->setText(QString::fromUtf8(era::Eras[eraIndex_].name));
    year_->setValue(shown.eraYear);
    month_->setValue(shown.month);
}

void TDateSDlg::yearChanged(int eraYear) {
    // era::withEraYear turns the year of the shown era into a calendar date; showEraOfCalendar
    // then shows the era that date falls in.
    moveTo(era::withEraYear(calendarDate(), eraIndex_, eraYear));
    showEraOfCalendar();
}

void TDateSDlg::monthChanged(int month) {
    moveTo(era::withMonth(calendarDate(), month));
    showEraOfCalendar();
}

void TDateSDlg::picked(QDate date) {
    // Closes once the calendar has moved its selection to the day clicked.
    QTimer::singleShot(10, this, [this, date] {
        // Digits are half-width, as pick promises.
        result_ = era::format(date.year(), date.month(), date.day());
        accept();
    });
}

bool TDateSDlg::eventFilter(QObject* watched, QEvent* event) {
    // The first click into the year or month field selects its text, so typing replaces it.
    if (event->type() == QEvent::MouseButtonPress && !clickedFields_.contains(watched)) {
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            clickedFields_.insert(watched);
            // Deferred until after the press, because the line edit's own press handling places
            // the cursor and would clear a selection made now.
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
        }
    }
    // Events are passed on; the filter never consumes them.
    return QDialog::eventFilter(watched, event);
}

} // namespace torvane
