// tspskintreefilelist: the owner-drawn list box that shows a folder's contents (list mode)
// or a folder tree opened along a path (tree mode), each entry with a 16 x 16 picture.
// What it shows is its FileListModel; the window holds each entry's text as its item (so
// the rows can be read from outside as any list box's), draws the rows, and reports the
// user's presses.
#pragma once

#include "base/Handles.h"
#include "folders/FileListModel.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lv {

// Columns of the columns mode.
enum TFileDetail : unsigned {
    fdsName = 1u << 0,
    fdsSize = 1u << 1,
    fdsDate = 1u << 2,
    fdsTime = 1u << 3,
    fdsAttr = 1u << 4
};

inline constexpr int kTreeFileListRowHeight = 20;
inline constexpr int kTreeIndent = 20;
inline constexpr int kColumnWidths[] = {150, 75, 70, 90, 45}; // name, size, date, time, attributes

class tspskintreefilelist {
public:
    using RowEvent = std::function<void(int row)>;
    // The owner's draw handler; it calls DrawEntry for the row.
    using DrawEvent = std::function<void(int row, HDC dc, const RECT& rect, bool selected)>;

    // Creates the list box as a child of parent; null window when it cannot be made.
    tspskintreefilelist(HWND parent, int id, int x, int y, int w, int h, HFONT font);
    tspskintreefilelist(const tspskintreefilelist&) = delete;
    tspskintreefilelist& operator=(const tspskintreefilelist&) = delete;
    ~tspskintreefilelist();

    HWND Handle() const { return hwnd_; }
    // The control behind a list box window; null for any other window.
    static tspskintreefilelist* FromHandle(HWND hwnd);

    FileListModel& Model() { return model_; }
    const FileListModel& Model() const { return model_; }

    // Published properties.
    bool TreeView() const { return model_.options.treeView; }
    void SetTreeView(bool tree) { model_.options.treeView = tree; }
    const std::wstring& Directory() const { return model_.Directory(); }
    // Lists the folder (list mode) or opens or closes it (tree mode); then OnChange.
    void SetDirectory(const std::wstring& path);
    const std::wstring& FileMask() const { return model_.FileMask(); }
    void SetFileMask(const std::wstring& mask);
    TTextCase TextCase() const { return model_.TextCase(); }
    void SetTextCase(TTextCase textCase);
    unsigned ListDetails() const { return model_.options.listDetails; }
    void SetListDetails(unsigned details) { model_.options.listDetails = details; }
    unsigned FileDetails() const { return fileDetails_; }
    // Sets the columns and the list's horizontal scroll range.
    void SetFileDetails(unsigned details);
    void SetListOrder(TListOrder order) { model_.options.listOrder = order; }
    void SetSearchMode(TSearchMode mode) { model_.options.searchMode = mode; }
    void SetShowSystemFiles(bool show) { model_.options.showSystemFiles = show; }
    void SetHeader(HWND header);
    void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }
    void SetOnDrawItem(DrawEvent handler) { onDrawItem_ = std::move(handler); }
    void SetOnMouseDown(RowEvent handler) { onMouseDown_ = std::move(handler); }
    void SetOnDblClick(RowEvent handler) { onDblClick_ = std::move(handler); }

    // Further settings.
    void SetListDrives(bool list) { model_.options.listDrives = list; }
    void SetAllowLeaveRoot(bool allow) { model_.options.allowLeaveRoot = allow; }
    void SetParentEntries(bool offer) { model_.options.parentEntries = offer; }
    void SetRootDirectory(const std::wstring& root) { model_.options.rootDirectory = root; }
    void SetResourceIconsOnly(bool only);
    int Depth() const { return model_.Depth(); }
    void SetDepth(int depth) { model_.SetDepth(depth); }
    void EnableDrive(wchar_t letter, bool enabled);

    // The selected row (-1 for none) and the first visible one.
    int ItemIndex() const;
    void SetItemIndex(int row);
    int TopIndex() const;
    void SetTopIndex(int row);

    // Lists Directory again (list mode) or rebuilds the tree; then OnChange.
    void Refresh();
    void RebuildTree();
    // Empties the list (the tree is built anew from nothing).
    void Clear();
    // A folder entry shown open or closed.
    void MarkOpen(int row, bool open);
    // Repaints every row, the pictures read anew (after an icon changed).
    void Redraw();

    // Draws one row into dc, whose brush, font and colours are those of the row's state.
    void DrawEntry(int row, HDC dc, const RECT& rect);
    // WM_DRAWITEM for the list box: the row's colours, then OnDrawItem (or DrawEntry).
    void DrawItem(const DRAWITEMSTRUCT& item);

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Shows what the model now holds: the rows, the selection; then OnChange.
    void ShowModel();
    void TakeSelection();
    // What a row shows: one of the list's own icons, or a picture of the system's list.
    struct RowPicture {
        HICON own = nullptr;
        int shellIndex = -1;
    };
    RowPicture PictureFor(int row);
    HICON OwnPicture(int image);
    // The shell's small picture of path: its place in the system's picture list, -1 when
    // the shell has none.
    int ShellPicture(const std::wstring& path);
    void DrawShellPicture(HDC dc, int index, int x, int y) const;
    void DrawColumns(int row, HDC dc, const RECT& rect, int nameLeft);
    void UpdateScrollRange();

    HWND hwnd_ = nullptr;
    FileListModel model_;
    unsigned fileDetails_ = fdsName;
    bool resourceIconsOnly_ = false;
    HWND header_ = nullptr;
    std::function<void()> onChange_;
    DrawEvent onDrawItem_;
    RowEvent onMouseDown_, onDblClick_;
    std::map<int, UniqueIcon> ownPictures_;
    // The system's list of small pictures, which the whole process shares and nobody
    // destroys: drawing from it holds no handle per row. An icon of its own per row held
    // three GDI objects and a user object each, and Windows gives a process 10,000 of each.
    HIMAGELIST systemPictures_ = nullptr;
    // Each path's place in that list, asked once per showing of the rows.
    std::map<std::wstring, int> shellPictures_;
};

} // namespace lv
