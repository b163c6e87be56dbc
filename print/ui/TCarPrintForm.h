#pragma once

// The print layout editor (印刷設定): the sheet of one print pattern at a scale of 1/1 to
// 1/5 with the form's image behind it and the 240 items as labels filled with the
// current statement's values. With 修正モード ticked the user picks an item (on the sheet
// or with the NO. scroll bar), writes its expression, moves it (scroll bars, typed
// coordinates, a drag of its label, the arrow keys) and sets its font size; the sheet
// size, the form's image, the font face and the pattern's options are set here too.
// Positions are saved as they happen; OK saves the rest, ｷｬﾝｾﾙ drops it. However the
// window closes, the print-name list is written.
//
// The window is made once per run and works on the pattern tables and the font face
// that printing uses.

#include "common/Sjis.h"
#include "print/ItemContext.h"
#include "print/PrintNames.h"
#include "print/PrintPattern.h"
#include "print/ui/EditorChoices.h"

#include <QDialog>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolButton;

namespace torvane {

class Prompts;
class TRestorePos;
class Workshop;

namespace ui {
class DataLink;
class DBCheckBox;
class DBComboBox;
class DBEdit;
} // namespace ui

namespace print_ui {

class SheetView;

class TCarPrintForm : public QDialog {
    Q_OBJECT
public:
    TCarPrintForm(std::filesystem::path dataDirectory, print::PatternTables& tables,
                  sjis::Bytes& face, const store::Table& statements, const Workshop& workshop,
                  Prompts& prompts, QWidget* parent = nullptr);
    ~TCarPrintForm() override;

    // Reads the print-name list, brings the tables up to pattern `number` and opens it.
    // False (the error reported) when it cannot be opened.
    bool openPattern(int number);

    void setChoices(std::unique_ptr<EditorChoices> choices);
    // The picture button: the calibration dialog, which the main window supplies.
    std::function<void()> onCalibration;

    int currentItem() const { return current_; }
    int previewScale() const;
    SheetView* sheet() const { return sheet_; }
    const std::vector<print::PrintName>& nameList() const { return names_; }

    // Lays the sheet out again from item 1.
    void layOut();
    // Makes item n (1..240) the current item.
    void chooseItem(int n);

signals:
    void calibrationRequested();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void connectControls();
    void refreshCurrent();
    void showPosition(Qt::Orientation axis);
    void applyPosition(Qt::Orientation axis);
    void setPosition(Qt::Orientation axis, int64_t value);
    void moveCurrentBy(int dx, int dy);
    void dragTo(int n, qint64 x, qint64 y);
    void refreshLabelSize();
    void loadImage();
    void showImage();
    void chooseFont();
    void chooseImage();
    void navigate(int button);
    void saveAll();
    void cancelAll();
    void followLayout();
    void showProblems();
    print::ItemContext context() const;
    print::LayoutUnits extent(Qt::Orientation axis) const;

    std::filesystem::path dataDir_;
    print::PatternTables& tables_;
    sjis::Bytes& face_;
    print::TableFields fields_;
    const Workshop& workshop_;
    Prompts& prompts_;
    std::unique_ptr<EditorChoices> choices_;
    std::vector<print::PrintName> names_;
    int current_ = 1;
    bool syncing_ = false;
    bool layingOut_ = false;

    ui::DataLink* layoutLink_;
    ui::DataLink* xLink_;
    ui::DataLink* yLink_;
    ui::DataLink* sizeLink_;

    QLabel* recordPanel_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::DBEdit* formEdit_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    ui::DBEdit* widthEdit_ = nullptr;
    ui::DBEdit* heightEdit_ = nullptr;
    QComboBox* scaleBox_ = nullptr;
    QLabel* noPanel_ = nullptr;
    QScrollBar* noScrollBar_ = nullptr;
    QWidget* posSetPanel_ = nullptr;
    ui::DBComboBox* itemBox_ = nullptr;
    QLabel* dateWidthCaption_ = nullptr;
    ui::DBComboBox* dateWidthBox_ = nullptr;
    ui::DBEdit* yEdit_ = nullptr;
    QScrollBar* yScrollBar_ = nullptr;
    QLabel* yMmPanel_ = nullptr;
    ui::DBComboBox* sizeBox_ = nullptr;
    QLineEdit* fontField_ = nullptr;
    ui::DBEdit* xEdit_ = nullptr;
    QScrollBar* xScrollBar_ = nullptr;
    QLabel* xMmPanel_ = nullptr;
    QCheckBox* editMode_ = nullptr;
    ui::DBCheckBox* dateShow_ = nullptr;
    QScrollArea* sheetArea_ = nullptr;
    SheetView* sheet_ = nullptr;
    ui::DBCheckBox* continuous_ = nullptr;
    ui::DBCheckBox* printForm_ = nullptr;
    QLabel* problems_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QToolButton* calibrationButton_ = nullptr;
    TRestorePos* position_ = nullptr;

    std::filesystem::path imageFile_; // the decoded image's file
    QImage image_;                    // decoded, at most the sheet's pixels at scale 1
    QString imageProblem_;
    QString sheetProblem_;
};

} // namespace print_ui
} // namespace torvane
