// The demo's settings files as the program's own dialogs read them.

#include "tools/SampleData.h"

#include "settings/ui/TUserSetForm.h"

#include "TempDir.h"
#include "app/FormFixture.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using namespace torvane;

// Qt Test runs each private slot as a test case; QTEST_MAIN below supplies main and the moc
// include wires the slots.
class DemoSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void companyLinesStandUnderTheirLabels();
};

void DemoSettingsTest::companyLinesStandUnderTheirLabels() {
    TempDir dir;
    // Isolating the settings store before writing the sample files keeps the form from reading
    // settings outside the temporary directory.
    test::isolateSettingsStore(dir);
    sample::writeSettingsFiles(dir.path());
    ScriptedPrompts prompts;
    // The form is built only after the files exist, and the checks below read the edits straight
    // away, so it must have loaded them by then.
    TUserSetForm form(dir.path(), prompts);
    // What printing puts where: the label names the place on the form.
    const struct {
        const char* label;
        const char* value;
    } expected[] = {
        {"自　住　所　：", "〒143-0016　東京都大田区大森北３丁目１２番８号"},
        {"自　社　名　：", "大森モータース"},
        {"自 社 名 付：", "有限会社　大森モータース"},
        {"自電話番号：", "03-3761-4528"},
        {"追　  加   １：", "FAX　03-3761-4529"},
        {"追　  加   ２：", "代表取締役　小林　正雄"},
        {"追　  加   ３：", "大田中央信用金庫　大森支店　普通　０１２３４５６"},
    };
    // All seven edits are assumed to share the QFormLayout of edit 1's parent; QVERIFY stops the
    // test if that widget has no form layout.
    auto* layout = qobject_cast<QFormLayout*>(form.edit(1)->parentWidget()->layout());
    QVERIFY(layout);
    // Edits are numbered from 1, so edit n is checked against expected[n - 1].
    for (int n = 1; n <= 7; ++n) {
        const auto& e = expected[n - 1];
        auto* label = qobject_cast<QLabel*>(layout->labelForField(form.edit(n)));
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromUtf8(e.label));
        QCOMPARE(form.edit(n)->text(), QString::fromUtf8(e.value));
    }
    // Loading the files must not have raised any error through the scripted prompts.
    QCOMPARE(prompts.errors, std::vector<std::string>());
}

QTEST_MAIN(DemoSettingsTest)
#include "DemoSettingsTest.moc"
