// The main window's commands that open the dialogs of the dialogs libraries: the about box,
// the result lists, the intersections, the integral, the export and the settings notebook.
#include "shell/mainwindow.h"

#include "dialogs/about.h"
#include "dialogs/exportdialog.h"
#include "dialogs/integraldialog.h"
#include "dialogs/lists.h"
#include "dialogs/notebook.h"
#include "shell/graphwindow.h"
#include "shell/panel.h"

namespace {
// Handed to the dialog commands as a callback. ReadFields is virtual, so the parametric panel
// reads y(t) as well; without a current panel there is nothing that could fail, hence true.
bool ReadCurrentPanel()
{
    TFunctionPanel *panel = CurrentInputPanel();
    return panel ? panel->ReadFields() : true;
}
} // namespace

void TMainWindow::CmAbout() { ShowAbout(Client()); }

// The leading :: is needed: inside the class the plain name finds the member, which takes no
// arguments and hides the free function.
void TMainWindow::CmZeros() { ::CmZeros(Client(), ReadCurrentPanel); }
void TMainWindow::CmExtrema() { ::CmExtrema(Client(), ReadCurrentPanel); }
void TMainWindow::CmInflection() { ::CmInflection(Client(), ReadCurrentPanel); }
void TMainWindow::CmErrorList() { ::CmErrorList(Client(), ReadCurrentPanel); }
void TMainWindow::CmIntersections() { ::CmIntersections(Client(), ReadCurrentPanel); }

void TMainWindow::CmIntegral()
{
    ::CmIntegral(Client(), ReadCurrentPanel,
        [this](const TFunctionDefinition &def, double a, double b,
            const std::vector<TIntegral> &results) {
            if (OutputTarget != OUTPUT_WINDOW || !GraphWindow)
                return;
            std::vector<double> members;
            // Results with another outcome are left out: if the first and third of three are Done,
            // the list holds those two T values.
            for (const TIntegral &r : results)
                if (r.Outcome == TIntegralOutcome::Done)
                    members.push_back(r.T);
            GraphWindow->ShadeIntegral(def, a, b, members);
        });
}
void TMainWindow::ExportData() { ::ExportData(Frame(), ReadCurrentPanel); }
void TMainWindow::CmSettings() { ShowSettings(Frame()); }
