#pragma once
// The Workbench owns everything that lives for the whole run: every window
// object (made on first use), the dialogs, the documents root, the printer,
// the shared tables and the camera values.  Windows reach each other
// through it (wb.PATTERN3().Text3->setText(...)); a test builds a fresh one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "file_formats/crystal_changes.h"
#include "file_formats/camera_file.h"
#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/pattern_view.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

class QObject;

// Every window of the program, one line each; its header goes into the
// include list of workbench.cpp.
#define QX_WORKBENCH_WINDOWS(X) \
    X(MAIN_MENU)                \
    X(CameraParameters)         \
    X(PATTERN3)                 \
    X(Main1)                    \
    X(Pattern2)                 \
    X(Xd)                       \
    X(Zaxis)                    \
    X(Dring)                    \
    X(FiberTexture)             \
    X(Pattern)                  \
    X(Utility)                  \
    X(AtomDistance)             \
    X(InputAtom)                \
    X(InputJCPDS)

namespace qx {

#define QX_DECLARE_WINDOW(Name) class Name;
QX_WORKBENCH_WINDOWS(QX_DECLARE_WINDOW)
#undef QX_DECLARE_WINDOW

class Workbench {
public:
    Workbench(std::string documentsRoot, ui::Dialogs& dialogs);
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    ui::Dialogs& dialogs;
    const std::string documentsRoot;
    ui::Printer printer;

    // A fixed path ("C:\My Documents\Quolix\...") or a chosen one, on this machine.
    std::string path(std::string_view name) const;

    // The current crystal and radiation (the crystal data window's public values).
    CrystalModel model;
    // The zone axis, reference, rotations and scales the pattern windows share.
    PatternView view;

    // Shared tables.
    AtomSites atomSites;
    // Natom: the number of atom sites, or while there are none the count a
    // crystal file left (0, or -1 when the file ended after its cell record).
    Int16 Natom() const;
    // Empties the atom sites with the count to show for them (0 or negative).
    void setNoSites(Int16 count);
    UnitCellAtoms cellAtoms;
    JcpdsLines jcpds;
    ReflectionTable reflections;
    CameraValues camera;

    // Ends the program (quitProgram() calls it once the crystal may go).
    std::function<void()> endProgram;
    // "Exit", "END", the start menu's close box and the last window closed:
    // asks about a changed crystal, then ends the program; false when the
    // user keeps the crystal (the program goes on).
    bool quitProgram();

    // The crystal's name: the file name (without folder) it was loaded from
    // or saved to, or the name of the file it was imported from without its
    // extension; "" for a new one.
    std::string crystalName;
    // The name the user is asked about: crystalName, or "Untitled".
    std::string crystalShownName() const;
    // Whether the crystal changed since it was loaded or saved (an imported
    // crystal has not been saved; an empty one has nothing to save).
    bool crystalChanged();
    // The crystal as it now stands counts as loaded or saved.
    void markCrystalUnchanged();
    // The crystal as it now stands has no file (an import).
    void markCrystalUnsaved();
    // Before the crystal is thrown away: when it changed, asks "Save changes
    // to <name>?"; Yes saves (true once saved), No gives it up, Cancel keeps it.
    bool mayDiscardCrystal();

    // The window objects, made on first use (which does not load them).
#define QX_WINDOW_ACCESSOR(Name) class Name& Name();
    QX_WORKBENCH_WINDOWS(QX_WINDOW_ACCESSOR)
#undef QX_WINDOW_ACCESSOR

private:
    StoredCrystal currentCrystal();
    // A window was hidden or closed: once control is back in the event loop
    // and no window of the program is shown, the program ends (after the
    // question about the crystal; kept, the start menu opens again).
    void windowHidden();
    void endIfNoWindowIsLeft();
    bool anyWindowShown() const;
    bool ending_ = false;           // the program was told to end
    std::unique_ptr<QObject> lifecycle_;  // context of the queued check

    Int16 noSitesCount_ = 0;
    // The crystal as last loaded or saved; none while it has no file.
    std::optional<StoredCrystal> savedCrystal_;
#define QX_WINDOW_SLOT(Name) std::unique_ptr<class Name> Name##_;
    QX_WORKBENCH_WINDOWS(QX_WINDOW_SLOT)
#undef QX_WINDOW_SLOT
};

}  // namespace qx
