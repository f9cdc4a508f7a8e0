/*
 * Provides the windows that the platform tests build. SampleForm creates one control of each kind
 * in createControls, at rectangles in the form's units, and counts or logs its Form_Load and
 * Form_Activate calls in public members that tests read. OnePicture and TwoPictures hold only
 * pictures. Each control is a Ctl or CtlArray member bound to its form through *this and created
 * by make or makeMenu. flushDeferredDeletes lets a test finish an unload without running the event
 * loop.
 */
#pragma once
// A small window with one control of each kind, for the platform tests.

#include <QCoreApplication>
#include <QEvent>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/scripted_dialogs.h"

namespace qx::test {

using namespace qx::ui;

class SampleForm : public Form {
public:
    explicit SampleForm(Dialogs& d) : Form(d, "Sample", 9000, 9000) {}

    // Public values: they live in the object, loaded or not.
    int loads = 0;
    std::string note;
    std::vector<std::string> log;
    // Runs inside Form_Load, after "load" is logged, so a test can inject its own code into
    // loading.
    std::function<void()> loadExtra;
    // Counts Form_Activate calls.
    int activations = 0;

    Ctl<TextBox> Text1{*this};
    Ctl<TextBox> Text2{*this};
    // Created with indices 0 to 2 in createControls, so ubound is 2 and index 3 throws.
    CtlArray<TextBox> Text5{*this};
    Ctl<Label> Label1{*this};
    Ctl<CommandButton> Command1{*this};
    Ctl<CheckBox> Check1{*this};
    Ctl<OptionButton> Option1{*this};
    Ctl<OptionButton> Option2{*this};
    Ctl<Frame> Frame1{*this};
    Ctl<OptionButton> Option3{*this};
    Ctl<OptionButton> Option4{*this};
    Ctl<ComboBox> Combo1{*this};
    Ctl<ListBox> List1{*this};
    Ctl<CommonDialog> CommonDialog1{*this};
    Ctl<ProgressBar> ProgressBar1{*this};
    Ctl<Menu> Top{*this};
    Ctl<Menu> File{*this};
    Ctl<Menu> FileOpen{*this};

    // Logs "compute" and returns its argument unchanged, so the log shows when it ran relative to
    // "load".
    std::string compute(const std::string& v) {
        log.push_back("compute");
        return v;
    }

protected:
    void createControls() override {
        make(Text1, {120, 120, 1500, 285});
        make(Text2, {120, 480, 1500, 285});
        // Three boxes stacked 360 apart, with tops at 120, 480 and 840.
        for (int i = 0; i < 3; ++i) make(Text5, i, {1800, 120 + 360 * i, 900, 285});
        make(Label1, {120, 1560, 3000, 255});
        make(Command1, {120, 1920, 1500, 375}).setCaption("Go");
        make(Check1, {120, 2400, 1500, 255}).setCaption("Check");
        make(Option1, {120, 2760, 1500, 255}).setCaption("One");
        make(Option2, {120, 3060, 1500, 255}).setCaption("Two");
        make(Frame1, {3000, 2400, 2400, 1200}).setCaption("Group");
        // Option3 and Option4 are made with Frame1 as their parent rather than the window.
        make(Option3, {120, 300, 1500, 255}, Frame1.get()).setCaption("Three");
        make(Option4, {120, 600, 1500, 255}, Frame1.get()).setCaption("Four");
        make(Combo1, {120, 3600, 1500, 315});
        make(List1, {120, 4080, 3000, 1500});
        make(CommonDialog1);
        make(ProgressBar1, {120, 5760, 3000, 255});
        makeMenu(Top, "Top");
        makeMenu(File, "File");
        // Open is made under File, and the separator is added to File after it.
        makeMenu(FileOpen, "Open", File.get());
        addMenuSeparator(*File.get());
    }
    void Form_Activate() override { ++activations; }
    void Form_Load() override {
        ++loads;
        log.push_back("load");
        if (loadExtra) loadExtra();
    }
};

// A window with one picture, 4800 twips square.
class OnePicture : public Form {
public:
    explicit OnePicture(Dialogs& d) : Form(d, "Picture", 6000, 6000) {}
    Ctl<PictureBox> Picture1{*this};

protected:
    // The picture fills a 4800 square at the window's origin.
    void createControls() override { make(Picture1, {0, 0, 4800, 4800}); }
};

// A window with two 512 x 512 pictures (7740 twips with their borders).
class TwoPictures : public Form {
public:
    explicit TwoPictures(Dialogs& d) : Form(d, "Pictures", 16000, 8000) {}
    Ctl<PictureBox> Picture1{*this};
    Ctl<PictureBox> Picture2{*this};

protected:
    void createControls() override {
        // The second picture starts at 7800, 60 past the first one's right edge at 7740.
        make(Picture1, {0, 0, 7740, 7740});
        make(Picture2, {7800, 0, 7740, 7740});
    }
};

// Runs the deferred widget deletions, as the event loop would.
inline void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace qx::test
