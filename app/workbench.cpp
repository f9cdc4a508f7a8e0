#include "app/workbench.h"

#include <QCoreApplication>
#include <cstdlib>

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
    : dialogs(d), documentsRoot(std::move(root)), printer(d), endProgram([] { std::exit(0); }) {}

Workbench::~Workbench() = default;

std::string Workbench::path(std::string_view name) const { return mapPath(name, documentsRoot); }

Int16 Workbench::Natom() const {
    if (atomSites.empty()) return noSitesCount_;
    return Int16(static_cast<int>(atomSites.size()));
}

void Workbench::setNoSites(Int16 count) {
    atomSites.clear();
    noSitesCount_ = count > 0 ? Int16(0) : count;
}

std::string Workbench::crystalShownName() const { return crystalName.empty() ? "Untitled" : crystalName; }

StoredCrystal Workbench::currentCrystal() {
    return storedCrystal(model, Main1().AxisSet, Natom(), atomSites, jcpds);
}

bool Workbench::crystalChanged() {
    const StoredCrystal now = currentCrystal();
    if (!savedCrystal_) return !emptyCrystal(now);
    return !sameStoredCrystal(now, *savedCrystal_);
}

void Workbench::markCrystalUnchanged() { savedCrystal_ = currentCrystal(); }

void Workbench::markCrystalUnsaved() { savedCrystal_.reset(); }

bool Workbench::mayDiscardCrystal() {
    if (!crystalChanged()) return true;
    switch (dialogs.ask("Save changes to " + crystalShownName() + "?", dialogs.programName)) {
        case ui::Answer::Yes: return Main1().saveCrystal();
        case ui::Answer::No: return true;
        case ui::Answer::Cancel: break;
    }
    return false;
}

#define QX_WINDOW_DEFINITION(Name)                                  \
    class Name& Workbench::Name() {                                 \
        if (!Name##_) Name##_ = std::make_unique<class Name>(*this); \
        return *Name##_;                                            \
    }
QX_WORKBENCH_WINDOWS(QX_WINDOW_DEFINITION)
#undef QX_WINDOW_DEFINITION

}  // namespace qx
