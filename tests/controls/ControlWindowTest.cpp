// The controls as real windows: painting through WM_PRINTCLIENT, clicks, repaints.
#include "DrawingCanvas.h"

#include "controls/CAImage.h"
#include "controls/CAShape.h"
#include "controls/EPanel.h"
#include "controls/Label3D.h"
#include "controls/Skin.h"

#include <gtest/gtest.h>

namespace {

using namespace lvtest;

// A plain top-level window that counts the click notifications of its children.
class HostWindow {
public:
    HostWindow(int clientWidth, int clientHeight) {
        // Runs once per process: a window class name can be registered only once, and every test
        // builds a host of its own.
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"LumivistaControlTestHost";
            // A system colour index plus one stands in for a brush handle here, so there is no
            // brush to create or free.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            return RegisterClassW(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        // The sizes asked for are client sizes. AdjustWindowRect moves left and top below zero to
        // make room for the border and caption, so the window's width is right minus left, not
        // just right.
        RECT frame{0, 0, clientWidth, clientHeight};
        AdjustWindowRect(&frame, WS_OVERLAPPED | WS_CAPTION, FALSE);
        hwnd_ = CreateWindowW(L"LumivistaControlTestHost", L"control test",
                              WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, 40, 40, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Messages sent during CreateWindowW arrive before this pointer is stored, which is why
        // Proc tests it for null. The window keeps the object's address, so a host must stay where
        // it was built.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // Destroying the host also destroys its child windows, so the tests need not destroy the
    // controls they create.
    ~HostWindow() { DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }
    int clicks = 0;
    int lastClickId = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // For a control's notification the high word of wParam is the code and the low word the
        // control's id. The message still goes on to DefWindowProcW after it is counted.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            if (auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
                ++self->clicks;
                self->lastClickId = LOWORD(wParam);
            }
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND hwnd_ = nullptr;
};

// SendMessageW returns only after the control has painted, so the canvas can be read at once and
// the window need not be visible. The canvas is not cleared first: a second Render draws over the
// earlier pixels.
void Render(HWND control, DrawingCanvas& canvas) {
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
}

// Packs client coordinates the way mouse messages carry them, x in the low word and y in the high
// word.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

// The grid must start at the host's client corner, not at each panel's own. The right panel sits
// at 90,5, so its pixel 0,0 has to show tile pixel 10,5 (90 % 16 = 10), which is RGB(160, 80,
// 100).
TEST(EPanel, TilesLineUpAcrossTwoPanelsOfOneWindow) {
    HostWindow host(200, 100);
    lv::TEBackImage image;
    const lv::UniqueBitmap tile = [] {
        // 16 x 16 with every pixel different, so a shifted grid cannot pass.
        lv::UniqueBitmap b = lv::CreateCanvasBitmap(16, 16);
        lv::BitmapCanvas c(b.get());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                SetPixelV(c.Dc(), x, y, RGB(x * 16, y * 16, 100));
        return b;
    }();
    image.SetPicture(tile.get());
    lv::EPanelOptions left, right;
    left.backImage = right.backImage = &image;
    HWND leftPanel = lv::TEPanel::Create(host.Handle(), 1, RECT{0, 0, 90, 100}, left);
    HWND rightPanel = lv::TEPanel::Create(host.Handle(), 2, RECT{90, 5, 200, 100}, right);
    ASSERT_TRUE(leftPanel && rightPanel);

    // Each canvas has the size of its panel: the right one is 200 - 90 wide and 100 - 5 high.
    DrawingCanvas leftCanvas(90, 100), rightCanvas(110, 95);
    Render(leftPanel, leftCanvas);
    Render(rightPanel, rightCanvas);
    // The steps are odd, so the samples wander through the 16-pixel tile instead of meeting the
    // same row and column each time.
    for (int y = 0; y < 95; y += 7)
        for (int x = 0; x < 110; x += 5) {
            // Window coordinates x + 90, y + 5 on the right panel.
            ASSERT_EQ(Hex(RGB(((x + 90) % 16) * 16, ((y + 5) % 16) * 16, 100)), Hex(rightCanvas.At(x, y)))
                << x << "," << y;
        }
    for (int y = 0; y < 100; y += 9)
        for (int x = 0; x < 90; x += 7)
            ASSERT_EQ(Hex(RGB((x % 16) * 16, (y % 16) * 16, 100)), Hex(leftCanvas.At(x, y))) << x << "," << y;

    // Without a picture a panel is a plain face.
    image.SetPicture(nullptr);
    DrawingCanvas plain(90, 100);
    Render(leftPanel, plain);
    // With the tile still in place this pixel would be RGB(208, 32, 100), from tile pixel 13,2.
    EXPECT_EQ(Hex(GetSysColor(COLOR_BTNFACE)), Hex(plain.At(45, 50)));
}

TEST(EPanel, EveryPanelRepaintsWhenThePictureChanges) {
    HostWindow host(200, 100);
    lv::TEBackImage image;
    lv::EPanelOptions options;
    options.backImage = &image;
    HWND first = lv::TEPanel::Create(host.Handle(), 1, RECT{0, 0, 100, 100}, options);
    HWND second = lv::TEPanel::Create(host.Handle(), 2, RECT{100, 0, 200, 100}, options);
    // A hidden window gathers no update region, so the host has to be shown. It is not activated,
    // which leaves the focus where it was.
    ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(host.Handle());
    // Clears whatever showing the window left to paint. No message loop runs in between, so an
    // update region found below comes from SetPicture.
    ValidateRect(first, nullptr);
    ValidateRect(second, nullptr);
    ASSERT_FALSE(GetUpdateRect(first, nullptr, FALSE));

    image.SetPicture(lv::CurrentSkin().Background());
    EXPECT_TRUE(GetUpdateRect(first, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(second, nullptr, FALSE));

    // A destroyed panel is forgotten: changing the picture afterwards is harmless.
    DestroyWindow(second);
    image.SetPicture(nullptr);
    EXPECT_TRUE(GetUpdateRect(first, nullptr, FALSE));
}

// 10 x 10: magenta ground (the transparent top-left colour) and a square of colour at 3,3.
lv::UniqueBitmap SquarePicture(COLORREF colour) {
    lv::UniqueBitmap picture = lv::CreateCanvasBitmap(10, 10);
    lv::BitmapCanvas canvas(picture.get());
    // FillRect leaves out the right and bottom edges, so the square covers pixels 3 to 6 both
    // ways.
    RECT all{0, 0, 10, 10}, square{3, 3, 7, 7};
    lv::UniqueBrush ground(CreateSolidBrush(kMagenta)), fill(CreateSolidBrush(colour));
    FillRect(canvas.Dc(), &all, ground.get());
    FillRect(canvas.Dc(), &square, fill.get());
    return picture;
}

TEST(CAImage, CabitmapPressesOnlyInsideItsPictureAndShowsThePressedPicture) {
    HostWindow host(100, 100);
    lv::ImageStyle style;
    style.shape = lv::ShapeKind::cabitmap;
    style.placement.stretch = true;
    HWND hwnd =
        lv::TCAImage::Create(host.Handle(), 7, RECT{10, 10, 30, 30}, style); // twice the picture's size
    auto* image = lv::ControlWindow::From<lv::TCAImage>(hwnd);
    ASSERT_NE(nullptr, image);
    const COLORREF up = RGB(0, 0, 255), down = RGB(255, 0, 0);
    image->SetPicture(SquarePicture(up).get());
    image->SetBitMapDown(SquarePicture(down).get());

    // The region follows the stretched picture: the square covers 6..13.
    const struct {
        // The first two points are opposite corners of the doubled square; 5,6 and 14,10 lie one
        // pixel outside its left and right edges.
        int x, y;
        bool hit;
    } points[] = {{6, 6, true},    {13, 13, true}, {5, 6, false},
                  {14, 10, false}, {1, 1, false},  {19, 19, false}};
    for (const auto& p : points)
        EXPECT_EQ(p.hit, image->HitTest(POINT{p.x, p.y})) << p.x << "," << p.y;

    // The green ground is neither a picture colour nor the transparent one, so it cannot be taken
    // for something the control drew.
    DrawingCanvas canvas(20, 20, RGB(0, 128, 0));
    Render(hwnd, canvas);
    // Halved, 8,8 is picture pixel 4,4 inside the square, and 2,2 is pixel 1,1 on the magenta
    // ground.
    EXPECT_EQ(Hex(up), Hex(canvas.At(8, 8)));
    EXPECT_NE(Hex(kMagenta), Hex(canvas.At(2, 2))) << "the transparent colour is not drawn";

    // A press outside the picture does nothing.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
    EXPECT_FALSE(image->Pressed());
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(2, 2));
    EXPECT_EQ(0, host.clicks);

    // Inside: pressed picture while held, the normal one and a click on release.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 8));
    EXPECT_TRUE(image->Pressed());
    Render(hwnd, canvas);
    EXPECT_EQ(Hex(down), Hex(canvas.At(8, 8)));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(8, 8));
    EXPECT_FALSE(image->Pressed());
    Render(hwnd, canvas);
    EXPECT_EQ(Hex(up), Hex(canvas.At(8, 8)));
    EXPECT_EQ(1, host.clicks);
    // The id given to Create comes back in the notification.
    EXPECT_EQ(7, host.lastClickId);

    // Released outside the picture: no click.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 8));
    // The count stays at the 1 left by the click before.
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(1, 1));
    EXPECT_EQ(1, host.clicks);
}

TEST(CAImage, FramedPictureSitsOnePixelInsideTheFrame) {
    HostWindow host(100, 100);
    lv::ImageStyle style; // caDepressed, as the page header pictures
    HWND hwnd = lv::TCAImage::Create(host.Handle(), 1, RECT{0, 0, 20, 20}, style);
    auto* image = lv::ControlWindow::From<lv::TCAImage>(hwnd);
    ASSERT_NE(nullptr, image);
    lv::UniqueBitmap solid = lv::CreateCanvasBitmap(30, 30);
    {
        // The block closes the canvas before the picture is handed on, since GDI lets a bitmap be
        // selected into only one device context at a time.
        lv::BitmapCanvas c(solid.get());
        RECT all{0, 0, 30, 30};
        lv::UniqueBrush b(CreateSolidBrush(RGB(0, 0, 200)));
        FillRect(c.Dc(), &all, b.get());
    }
    image->SetPicture(solid.get());
    DrawingCanvas canvas(20, 20);
    Render(hwnd, canvas);
    // Grey at the top left and white at the bottom right make the sunken edge; the picture, larger
    // than the control, must not cover either corner.
    EXPECT_EQ(Hex(kGrey), Hex(canvas.At(0, 0)));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(19, 19)));
    EXPECT_EQ(Hex(RGB(0, 0, 200)), Hex(canvas.At(10, 10)));

    style.autoSize = true;
    image->SetStyle(style);
    RECT client;
    GetClientRect(hwnd, &client);
    // The control grows from 20 x 20 to exactly the picture's size, with nothing added for the
    // frame.
    EXPECT_EQ(30, client.right);
    EXPECT_EQ(30, client.bottom);
}

TEST(Label3D, AsAButtonShowsLoweredWhilePressed) {
    HostWindow host(100, 60);
    lv::Label3DStyle style;
    style.asButton = true;
    HWND hwnd = lv::TLabel3D::Create(host.Handle(), 3, RECT{0, 0, 80, 40}, style);
    SetWindowTextW(hwnd, L"Lumivista");
    auto* label = lv::ControlWindow::From<lv::TLabel3D>(hwnd);
    ASSERT_NE(nullptr, label);
    // Two canvases, so that the raised and the pressed drawing can be compared pixel by pixel
    // afterwards.
    DrawingCanvas before(80, 40), pressed(80, 40);
    Render(hwnd, before);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    Render(hwnd, pressed);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(1, host.clicks);
    EXPECT_EQ(lv::LabelStyle::lsRaised, label->Style().labelStyle) << "raised again when released";
    // Each unequal pixel adds one. Only some difference is required, so the result does not hang
    // on exact font rendering.
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            differing += before.At(x, y) != pressed.At(x, y);
    EXPECT_GT(differing, 0);
}

TEST(CAShape, SwatchRepaintsInItsNewColour) {
    HostWindow host(100, 60);
    lv::ShapeStyle style;
    style.shape = lv::ShapeKind::caDepressed;
    style.gradStyle = 0;
    HWND hwnd = lv::TCAShape::Create(host.Handle(), 4, RECT{0, 0, 30, 20}, style);
    auto* shape = lv::ControlWindow::From<lv::TCAShape>(hwnd);
    ASSERT_NE(nullptr, shape);
    shape->SetColor(RGB(200, 100, 0));
    DrawingCanvas canvas(30, 20);
    Render(hwnd, canvas);
    // The centre takes the new colour while the corner keeps the grey of the frame.
    EXPECT_EQ(Hex(RGB(200, 100, 0)), Hex(canvas.At(15, 10)));
    EXPECT_EQ(Hex(kGrey), Hex(canvas.At(0, 0)));
}

} // namespace
