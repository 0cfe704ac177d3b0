// The icon pages of the main window on top of the catalogue and the editing: discovery at
// creation, the rows of the eight lists, the four buttons and the commit.
#include "base/ControlIds.h"
#include "app/IconPageHooks.h"
#include "app/MainForm.h"
#include "base/SettingsTable.h"
#include "app/StartOptions.h"
#include "catalogue/Discovery.h"
#include "catalogue/IconRowDrawing.h"
#include "controls/picture/PictureRequest.h"
#include "editing/CommitChanges.h"
#include "editing/EditingCompanion.h"
#include "editing/IconChoice.h"
#include "editing/IconEditing.h"

namespace lv {

namespace {

// Discovery's hand-over of desktop items through the library bound at start.
class LibraryDesktopIcons : public DesktopIconSource {
public:
    // Keeps only a reference, so the library must outlive this object.
    explicit LibraryDesktopIcons(const CompanionLibrary& library) : library_(library) {}
    void GetIconFromList(int desktopIconIndex) override { library_.GetIconFromList(desktopIconIndex); }

private:
    const CompanionLibrary& library_;
};

// The icon source is chosen in the picture dialog, reached through the user interface.
class PictureDialogChooser : public IconSourceChooser {
public:
    PictureDialogChooser(UserInterface& ui, HWND owner) : ui_(ui), owner_(owner) {}
    bool ChooseIconSource(const PictureDialogSetup& setup, PictureChoice& choice) override {
        PictureRequest request;
        request.title = setup.title;
        request.filter = setup.filter;
        request.initialDir = setup.initialFolder;
        request.backgroundPicture = setup.backgroundFile;
        request.singleChoice = setup.singleIconChoice;
        // A cancelled dialog returns before choice is touched, so the caller's values stay as they
        // were.
        if (!ui_.ChoosePicture(owner_, request))
            return false;
        choice.file = request.fileName;
        choice.index = request.MarkedTile();
        return true;
    }

private:
    UserInterface& ui_;
    HWND owner_;
};

// Everything one handler call of the editing works on.
struct FormSession {
    // Needs a form that has a catalogue, because the pointer is dereferenced here; the handlers
    // below test for it before they build a session. A session is made afresh for each call and
    // ends with it.
    explicit FormSession(TMainForm& form)
        : flags(form), companion(form.Companion()), session{*form.Catalogue(),
                                                            flags,
                                                            companion,
                                                            kSettingsKey,
                                                            form.IconDirectory(),
                                                            form.Directories().work,
                                                            [&form](int page) {
                                                                // Lets the editing code redraw a page by number
                                                                // without knowing the window; a page without a list
                                                                // is passed over.
                                                                if (HWND list = form.IconList(page))
                                                                    InvalidateRect(list, nullptr, TRUE);
                                                            }} {}
    // The order of these members counts: they are built from top to bottom, and session is given
    // flags and companion, so both must come before it.
    PageFlagsOf<TMainForm> flags;
    LibraryEditingCompanion companion;
    EditingSession session;
};

// Gives -1 both for a page without a list and for a list without a selection, since LB_ERR is -1.
int SelectedRow(const TMainForm& form, int page) {
    HWND list = form.IconList(page);
    return list ? static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) : -1;
}

} // namespace

// Builds a new catalogue from the form's folders and Windows version, fills it, and only then
// gives it to the form. The lists get their rows page by page through the pageDone callback.
void DiscoverCurrentIcons(TMainForm& form) {
    const ProgramDirectories& dirs = form.Directories();
    IconCatalogueSetup setup;
    setup.paths = {dirs.windows, dirs.programFiles, form.Version().IsNTFamily()};
    setup.homeDir = dirs.home;
    auto catalogue = std::make_unique<IconCatalogue>(std::move(setup));

    // A local object whose address goes into options, so it has to stay alive until the discovery
    // call below has returned.
    LibraryDesktopIcons desktopIcons(form.Companion());
    DiscoveryOptions options;
    options.version = form.Version();
    options.arguments = ProcessArguments();
    options.loadFaster = form.Controls().Checked(ctl::CheckBox19);
    options.desktopIcons = &desktopIcons;
    // Empties the page's list before adding count rows, so a repeated discovery replaces the old
    // rows instead of adding to them.
    options.pageDone = [&form](IconPage page, int count) {
        if (HWND list = form.IconList(static_cast<int>(page)))
            SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < count; ++i)
            form.AddIconRow(static_cast<int>(page));
    };
    // The two arguments select the overload from the catalogue code, so this is not a recursive
    // call. It must come before the move below, which leaves the local pointer null.
    InterfaceCheckBoxes boxes = DiscoverCurrentIcons(*catalogue, options);
    form.SetCatalogue(std::move(catalogue));
    // The two boxes only show what is in force: their actions write nothing at start.
    if (boxes.icoPictures)
        form.Controls().SetChecked(ctl::CheckBox8, *boxes.icoPictures);
    // When discovery reports no value for a box, the box keeps its state.
    if (boxes.bmpPictures)
        form.Controls().SetChecked(ctl::CheckBox9, *boxes.bmpPictures);
}

// Draws nothing while the form has no catalogue.
void DrawIconRow(TMainForm& form, int page, const DRAWITEMSTRUCT& item) {
    if (IconCatalogue* catalogue = form.Catalogue())
        DrawIconRowItem(item, *catalogue, page);
}

void FreeIconEntries(TMainForm& form) {
    if (IconCatalogue* catalogue = form.Catalogue())
        catalogue->FreeIconEntries();
}

void CommitChanges(TMainForm& form, bool refreshAfter) {
    if (!form.Catalogue())
        return;
    FormSession editing(form);
    // The four arguments select the overload of the editing code, which does the writing.
    CommitChanges(editing.session, form.UI(), form.DesktopIsWebPage(), refreshAfter);
}

// Does nothing unless the current page is an icon page and a catalogue is present. The page and
// row are read at the moment of the click, and a row of -1 (nothing selected) is passed on as it
// is.
void TMainForm::ChangeIconClick() {
    int page = CurrentPage();
    if (!IsIconPage(page) || !Catalogue())
        return;
    FormSession editing(*this);
    PictureDialogChooser chooser(UI(), Handle());
    ChangeIcon(editing.session, chooser, page, SelectedRow(*this, page), BackgroundPicture());
}

void TMainForm::UndoClick() {
    int page = CurrentPage();
    if (!IsIconPage(page) || !Catalogue())
        return;
    // Built only after the test above, as the session dereferences the catalogue.
    FormSession editing(*this);
    UndoIcon(editing.session, page, SelectedRow(*this, page));
}

void TMainForm::RestoreDefaultClick() {
    int page = CurrentPage();
    if (!IsIconPage(page) || !Catalogue())
        return;
    FormSession editing(*this);
    RestoreDefaultIcon(editing.session, page, SelectedRow(*this, page));
}

} // namespace lv
