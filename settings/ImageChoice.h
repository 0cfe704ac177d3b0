// The picture dialog as the Start-Up Options and Start Button pages use it to choose a
// bitmap: it opens in the folder of the Themes page's wallpaper, on the file the field
// names, over the window's background picture.
#pragma once

#include "editing/PageContext.h"

#include <optional>
#include <string>

namespace lv {

inline constexpr wchar_t kImageChoiceTitle[] = L"Select an Image";
inline constexpr wchar_t kImageChoiceFilter[] = L"Bitmap File (BMP)|*.Bmp|All files (*.*)|*.*";

// The file chosen; nullopt when the user cancels.
std::optional<std::wstring> ChooseImageFile(PageContext& context, const std::wstring& fieldText);

} // namespace lv
