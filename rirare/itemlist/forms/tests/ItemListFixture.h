/*
 * Puts an item list window on a known process and answers for the windows and modal dialogs it
 * opens. ItemListFixture fills the process first, then builds and shows the list on it, so that a
 * test starts with an exposed window and the keyboard on the grid. RecordingForm and ModalScripts
 * hook into shared state, the form registry and the modal runner, and take themselves out when
 * destroyed, so a test keeps one alive around the action that opens the window or dialog.
 */
#pragma once

#include "common/forms/CellGrid.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/tests/ListHostStub.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/store/NewProcess.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

namespace tallix::rirare::testing {

// A window registered for the life of a test, recording each opening.
class RecordingForm
{
public:
    explicit RecordingForm(Form form)
        : m_form(form)
    {
        // The handler holds this object's address, so copying is deleted below and the destructor
        // has to remove the form.
        formRegistry().add(m_form, [this](QWidget *, const QVariantMap &options) { openings.append(options); });
    }
    ~RecordingForm() { formRegistry().remove(m_form); }
    RecordingForm(const RecordingForm &) = delete;
    RecordingForm &operator=(const RecordingForm &) = delete;

    QList<QVariantMap> openings;

private:
    Form m_form;
};

// Modal dialogs answered by scripts in turn for the life of a test; a dialog with no script
// left fails the test and is rejected.
class ModalScripts
{
public:
    using Script = std::function<int(QDialog &)>;
    ModalScripts()
    {
        setModalRunner([this](QDialog &dialog) {
            if (m_scripts.isEmpty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            shown.append(dialog.objectName());
            // Taken off the queue before it runs, so a script whose own action opens another
            // dialog gets the next script and not itself again.
            const Script script = m_scripts.takeFirst();
            dialog.show();
            const int result = script(dialog);
            dialog.hide();
            return result;
        });
    }
    ~ModalScripts()
    {
        setModalRunner(nullptr);
        // A script left over means an expected dialog never opened, which fails the test without a
        // check of its own.
        EXPECT_TRUE(m_scripts.isEmpty()) << m_scripts.size() << " dialog scripts never ran";
    }
    ModalScripts &then(Script script)
    {
        m_scripts.append(std::move(script));
        return *this;
    }
    QStringList shown;

private:
    QList<Script> m_scripts;
};

// Four items A to D on two banded assessments of a new process, in the list window at
// 1280 x 800.
class ItemListFixture : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        NewProcessContext context;
        initNewProcess(process, context);
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("risks.mtx");
        // Index 1 is not set up here, so place and index differ: Impact is the second assessment
        // filled in but has index 2.
        for (int a : {0, 2}) {
            AssessmentDef &def = process.assessments[size_t(a)];
            def.active = true;
            def.bands = {ColourBand{65280, 0, 2.0f, {}}, ColourBand{33023, 0, 3.0f, {}}, ColourBand{255, 0, 4.0f, {}},
                ColourBand{0, 0, 5.0f, {}}};
            process.scaleTexts[size_t(a)] = QStringList(5, QStringLiteral("point"));
            process.screens[size_t(a)].voteKind = VoteKind::Scale;
        }
        process.assessmentNames[0] = QStringLiteral("Likelihood");
        process.assessmentNames[2] = QStringLiteral("Impact");
        const char *texts[] = {"Alpha", "Bravo", "Charlie", "Delta"};
        for (qint16 i = 0; i < 4; ++i) {
            RiskItem item;
            item.text = QLatin1String(texts[i]);
            item.identifierIndex = i;
            item.itemNumber = qint16(i + 1);
            item.selectedForVoting = true;
            process.items.append(item);
        }
        process.categories[0].members = {0, 1, 2, 3};
        list = std::make_unique<xyVote>(process);
        list->setWorkshop(&workshop);
        list->setInstallFolder(vote.installFolder);
        list->resize(1280, 800);
        list->showRiskList();
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        grid()->setFocus();
    }
    void TearDown() override
    {
        // The host can be the test object itself, so the list lets go of it before being
        // destroyed; the list is null if set-up stopped early.
        if (list)
            list->setHost(nullptr);
        list.reset();
    }

    forms::CellGrid *grid() const { return list->Grid_Items(); }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 1; r < grid()->rows(); ++r)
            texts.append(grid()->textMatrix(r, c));
        return texts;
    }
    // A click in the middle of a grid cell.
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at(grid()->colPos(col) + grid()->colWidth(col) / 2, grid()->rowPos(row) + 4);
        // Fixed columns are a child widget of their own, and a scroll area gets its mouse events
        // through its viewport, so the click goes to the viewport that covers the cell, with the
        // point mapped from grid coordinates.
        QWidget *surface = col < grid()->fixedCols() ? grid()->findChild<QWidget *>(QStringLiteral("fixedColumns"))
                                                   : static_cast<QWidget *>(grid());
        if (surface != grid())
            surface = static_cast<QAbstractScrollArea *>(surface)->viewport();
        else
            surface = grid()->viewport();
        QTest::mouseClick(surface, button, {}, surface->mapFrom(grid(), at));
    }

    std::unique_ptr<xyVote> list;
};

}  // namespace tallix::rirare::testing
