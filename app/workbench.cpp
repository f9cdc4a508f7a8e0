/*
 * Runs the program's life around the crystal and its windows. Window objects are made on demand,
 * each with a hidden handler, and whenever one hides, a queued check ends the program once none is
 * shown. That ending goes through quitProgram, which asks mayDiscardCrystal first; it compares the
 * crystal now with the copy stored at the last load or save. The deferred checks run on Qt's timer
 * queue with a QObject owned here as context, so none runs after the Workbench is gone.
 */
#include "app/workbench.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include "app/AtomDistance.h"
#include "app/CameraParameters.h"
#include "app/MAIN_MENU.h"
#include "app/Dring.h"
#include "app/FiberTexture.h"
#include "app/InputAtom.h"
#include "app/InputJCPDS.h"
#include "app/Main1.h"
#include "app/PATTERN3.h"
#include "app/Pattern.h"
#include "app/Pattern2.h"
#include "app/Xd.h"
#include "app/Zaxis.h"
#include "app/Utility.h"
#include "crystal/doc_paths.h"

namespace qx {

Workbench::Workbench(std::string root, ui::Dialogs& d)
    : dialogs(d),
      documentsRoot(std::move(root)),
      printer(d),
      endProgram([] { QCoreApplication::exit(0); }),
      lifecycle_(std::make_unique<QObject>()) {}

Workbench::~Workbench() = default;

std::string Workbench::path(std::string_view name) const { return mapPath(name, documentsRoot); }

Int16 Workbench::Natom() const {
    if (atomSites.empty()) return noSitesCount_;
    return Int16(static_cast<int>(atomSites.size()));
}

void Workbench::setNoSites(Int16 count) {
    atomSites.clear();
    // A positive count is stored as 0, so with no sites Natom() never reports more than 0:
    // setNoSites(-1) keeps -1, setNoSites(3) keeps 0.
    noSitesCount_ = count > 0 ? Int16(0) : count;
}

std::string Workbench::crystalShownName() const { return crystalName.empty() ? "Untitled" : crystalName; }

StoredCrystal Workbench::currentCrystal() {
    return storedCrystal(model, Main1().AxisSet, Natom(), atomSites, jcpds);
}

bool Workbench::crystalChanged() {
    const StoredCrystal now = currentCrystal();
    // Without a saved copy (a new or imported crystal), only an empty crystal counts as unchanged.
    if (!savedCrystal_) return !emptyCrystal(now);
    return !sameStoredCrystal(now, *savedCrystal_);
}

void Workbench::markCrystalUnchanged() { savedCrystal_ = currentCrystal(); }

void Workbench::markCrystalUnsaved() { savedCrystal_.reset(); }

bool Workbench::mayDiscardCrystal() {
    if (!crystalChanged()) return true;
    switch (dialogs.ask("Save changes to " + crystalShownName() + "?", dialogs.programName)) {
        // Yes returns whether the save succeeded, so a failed save keeps the crystal.
        case ui::Answer::Yes: return Main1().saveCrystal();
        case ui::Answer::No: return true;
        case ui::Answer::Cancel: break;
    }
    // Cancel reaches here and keeps the crystal.
    return false;
}

bool Workbench::quitProgram() {
    if (!mayDiscardCrystal()) return false;
    // Set before endProgram, so windows hidden while the program ends queue no further checks.
    ending_ = true;
    endProgram();
    return true;
}

void Workbench::windowHidden() {
    if (ending_) return;
    // Queued: a handler that closes one window and opens another leaves a
    // window shown by the time it has ended.
    QTimer::singleShot(0, lifecycle_.get(), [this] { endIfNoWindowIsLeft(); });
}

void Workbench::endIfNoWindowIsLeft() {
    // Checked again because a window may have been shown while this check was queued.
    if (ending_ || anyWindowShown()) return;
    // Inside a handler's own box (a message after the window closed): later.
    if (dialogs.handlerDepth > 0) {
        // Retried every 50 ms until the handler's box has closed.
        QTimer::singleShot(50, lifecycle_.get(), [this] { endIfNoWindowIsLeft(); });
        return;
    }
    // The crystal kept (or its save failed): the start menu leads on.
    bool ended = false;
    // ended stays false when the user keeps the crystal or the save fails.
    MAIN_MENU().guarded([&] { ended = quitProgram(); });
    if (!ended) MAIN_MENU().guarded([this] { MAIN_MENU().show(); });
}

#define QX_WINDOW_SHOWN(Name) \
    if (Name##_ && Name##_->isVisible()) return true;
// Expands to one visibility test per listed window; a window never made counts as not shown.
bool Workbench::anyWindowShown() const {
    QX_WORKBENCH_WINDOWS(QX_WINDOW_SHOWN)
    return false;
}
#undef QX_WINDOW_SHOWN

// Each accessor makes its window on the first call and hooks windowHidden to it; the object then
// lives as long as the Workbench.
#define QX_WINDOW_DEFINITION(Name)                                          \
    class Name& Workbench::Name() {                                         \
        if (!Name##_) {                                                     \
            Name##_ = std::make_unique<class Name>(*this);                  \
            Name##_->setHiddenHandler([this] { windowHidden(); });          \
        }                                                                   \
        return *Name##_;                                                    \
    }
QX_WORKBENCH_WINDOWS(QX_WINDOW_DEFINITION)
#undef QX_WINDOW_DEFINITION

}  // namespace qx
