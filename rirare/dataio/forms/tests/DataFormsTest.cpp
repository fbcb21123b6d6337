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
            [this](const QString &name, DataFormOpener opener) { openers.insert(name, std::move(opener)); },
            workshop);
    }
    // Opens the window and leaves it with Escape once it shows.
    void openAndCancel(const QString &name, const QVariantMap &options)
    {
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                static_cast<QDialog *>(modal)->reject();
        });
        openers.value(name)(nullptr, options);
    }
    QHash<QString, DataFormOpener> openers;
};

TEST_F(DataForms, EveryWindowIsRegisteredByItsFormName)
{
    QStringList names = openers.keys();
    names.sort();
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("aboutForm"),
            QStringLiteral("clearData"),
            QStringLiteral("dataEdit"),
            QStringLiteral("dataExport"),
            QStringLiteral("demographics"),
            QStringLiteral("listExport"),
            QStringLiteral("mergedData"),
            QStringLiteral("subgroup")}));
}

TEST_F(DataForms, FilterDialogsTellTheGraphWhetherTheyWereCancelled)
{
    for (const QString &name : {QStringLiteral("subgroup"), QStringLiteral("demographics")}) {
        SCOPED_TRACE(name.toStdString());
        bool cancelled = false;
        openAndCancel(name, {{QStringLiteral("cancelled"), QVariant::fromValue(quintptr(&cancelled))}});
        EXPECT_TRUE(cancelled);
    }
}

}  // namespace
}  // namespace tallix::rirare::testing
