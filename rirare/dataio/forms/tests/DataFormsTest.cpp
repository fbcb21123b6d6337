/*
 * Checks that the data windows are registered under their form names and that the two filter
 * dialogs report a cancel. The fixture collects the openers in a hash, and the tests look them up
 * and run them as a caller would.
 */
#include "rirare/dataio/forms/DataForms.h"

#include "rirare/results/tests/ResultsFixtures.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace tallix::rirare::testing {
namespace {

class DataForms : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        installDataForms(
            [this](Form form, DataFormOpener opener) { openers.insert(form, std::move(opener)); },
            workshop);
    }
    // Opens the window and leaves it with Escape once it shows.
    void openAndCancel(Form form, const QVariantMap &options)
    {
        // Queued before the opener, which does not return until its window closes. The callback
        // runs inside that window's event loop, where it is the active modal widget.
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                static_cast<QDialog *>(modal)->reject();
        });
        openers.value(form)(nullptr, options);
    }
    QHash<Form, DataFormOpener> openers;
};

TEST_F(DataForms, EveryWindowIsRegisteredByItsFormName)
{
    QList<Form> forms = openers.keys();
    QList<Form> expected{Form::About, Form::ClearData, Form::DataEdit, Form::DataExport, Form::Demographics,
        Form::ListExport, Form::MergedData, Form::Subgroup};
    // A hash gives its keys in no fixed order, so both lists are sorted before comparing.
    std::sort(forms.begin(), forms.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(forms, expected);
}

TEST_F(DataForms, FilterDialogsTellTheGraphWhetherTheyWereCancelled)
{
    for (const Form form : {Form::Subgroup, Form::Demographics}) {
        SCOPED_TRACE(int(form));
        bool cancelled = false;
        // The option carries the flag's address as a number. The flag outlives the call, and it
        // starts false, so true can only come from the window.
        openAndCancel(form, {{QStringLiteral("cancelled"), QVariant::fromValue(quintptr(&cancelled))}});
        EXPECT_TRUE(cancelled);
    }
}

}  // namespace
}  // namespace tallix::rirare::testing
