/*
 * Picks a file's picture number by searching for its extension inside the texts of a fixed table.
 * The name is first brought to a four-character form, then the groups are tried from the top and
 * the first hit wins, so table order matters as soon as two texts hold the same extension.
 */
#include "folders/ExtensionGroups.h"

#include "formats/Preview.h"
#include "folders/TreeEntry.h"

namespace lv {

namespace {

// Extensions run together in four-character slots, short ones filled with dots: ".C.." is found in
// ".PAS.BAS.C...CPP".
struct ExtensionGroup {
    const wchar_t* extensions;
    int image;
};

// The second text has no leading dot, so ".TIF" finds no group: kept as the control has
// always drawn such files.
constexpr ExtensionGroup kGroups[] = {
    {L".COM.EXE.LNK", 10},
    {L"TIF.BMP.GEM.IMG.ST..PNG.JPG.IFF", 18},
    {L".CGM.CDR.CDT.EPS.WPG.AI..DHP.DXF.HPG.TEO.WMF", 11},
    {L".ZIP.LZH.CAB", 12},
    {L".XLC.PIC.CHT.SHW", 13},
    {L".XLS.WKS.WK1.WK2.WQ1", 14},
    {L".PUB.CHP", 15},
    {L".DBF.DB..DIF.PB.", 16},
    {L".BAK.TMP.$$$.OLD", 17},
    {L".TXT.ASC.DOC.WRI.WP..WP5.WP6", 19},
    {L".VOC.WAV.MID.SNG.CMF.ORG", 21},
    {L".HLP", 22},
    {L".DLL.SYS.BIN.DRV.386.CFG", 23},
    {L".FNT.CHR.GFT.FON.SFP", 24},
    {L".FLI.AVI", 25},
    {L".PAS.BAS.C...CPP", 26},
    {L".ANI", 31},
    {L".ICL", 32},
    {L".ICO.ICC", 33},
    {L".HTM.HTML", 34},
    {L".BAT", 35},
    {L".MSG", 36},
    {L".PIF", 37},
    {L".REG", 38},
    {L".MOV", 39},
    {L".GIF", 40},
    {L".GRP", 41},
    {L".PCX", 42},
    {L".INI.INF", 43},
};

} // namespace

std::wstring FourCharacterExtension(const std::wstring& name) {
    std::wstring extension = formats::UpperExtension(name);
    // ".HTML" becomes ".HTM"; an empty text becomes "....", which no group holds.
    extension.resize(4, L'.');
    return extension;
}

int ImageForFileName(const std::wstring& name) {
    const std::wstring extension = FourCharacterExtension(name);
    for (const ExtensionGroup& group : kGroups)
        if (std::wstring_view(group.extensions).find(extension) != std::wstring_view::npos)
            return group.image;
    return image::kUnknownFile;
}

} // namespace lv
