/*
 * Draws the tree pictures into 16×16 buffers of palette indices, writing them as letters that each
 * stand for one palette entry. A Canvas starts fully transparent and is changed by letter
 * drawings, single pixels and dotted lines. connectorPicture draws tree lines with an optional
 * plus or minus box. contentsPicture lays a book, folder or page base, adds a symbol for pages and
 * may add a corner mark. picturePalette gives the colours those indices refer to.
 */
#include "pictures/tree_pictures.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace corvinel::pictures {

namespace {

constexpr int kSize = 16;
// The middle pixel line, index 7 of 0..15, on which the lines and the box are centred.
constexpr int kCentre = 7;

// Drawings are written as text, one letter a pixel; each letter is one
// palette entry.
constexpr std::string_view kInks = ".kglwbByorGcpnOm";

// The letter's position in kInks is its palette index, so '.' is 0 and 'k' is 1. An unknown letter
// throws std::invalid_argument.
std::uint8_t inkIndex(char ink) {
    const auto position = kInks.find(ink);
    if (position == std::string_view::npos) {
        throw std::invalid_argument(std::string("unknown ink ") + ink);
    }
    return static_cast<std::uint8_t>(position);
}

class Canvas {
  public:
    // Every pixel starts at 0, the transparent entry.
    Canvas() { m_picture = {kSize, kSize, std::vector<std::uint8_t>(kSize * kSize, 0)}; }

    void set(int x, int y, char ink) {
        // Pixels outside the 16×16 square are dropped silently, so a drawing may be placed partly
        // off the canvas.
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) {
            m_picture.pixels[static_cast<std::size_t>(y * kSize + x)] = inkIndex(ink);
        }
    }

    // Draws rows of letters with their top left corner at (left, top); "."
    // leaves the pixel as it was.
    template <std::size_t N>
    void draw(const std::array<std::string_view, N>& rows, int left = 0, int top = 0) {
        for (std::size_t row = 0; row < N; ++row) {
            // A row shorter than 16 leaves the rest of its line untouched.
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                if (rows[row][column] != '.') {
                    set(left + static_cast<int>(column), top + static_cast<int>(row),
                        rows[row][column]);
                }
            }
        }
    }

    // Tree lines are dotted on the pixels where x + y is even, so the dots of
    // pictures placed side by side and one above another stay in step.
    void dottedVertical(int fromY, int toY) {
        for (int y = fromY; y <= toY; ++y) {
            // On column 7 this dots the odd rows 1, 3, … 15.
            if ((kCentre + y) % 2 == 0) {
                set(kCentre, y, 'g');
            }
        }
    }
    void dottedHorizontal(int fromX, int toX) {
        for (int x = fromX; x <= toX; ++x) {
            // On row 7 this dots the odd columns, matching the vertical line's phase.
            if ((x + kCentre) % 2 == 0) {
                set(x, kCentre, 'g');
            }
        }
    }

    const IndexedPicture& picture() const { return m_picture; }

  private:
    IndexedPicture m_picture;
};

// The box spans 3 to 11 on both axes: 9 pixels with the centre in the middle.
constexpr int kBoxLow = kCentre - 4;
constexpr int kBoxHigh = kCentre + 4;

IndexedPicture drawConnector(Arms arms, Box box) {
    Canvas canvas;
    // With a box, the arms stop 5 pixels from the centre. Up runs over rows 0 to 2, and down and
    // right over 12 to 15, all outside the box's 3..11. Without a box all three reach (7, 7).
    const int gap = box == Box::kNone ? 0 : 5;
    if (arms.up) {
        canvas.dottedVertical(0, kCentre - gap);
    }
    if (arms.down) {
        canvas.dottedVertical(kCentre + gap, kSize - 1);
    }
    if (arms.right) {
        canvas.dottedHorizontal(kCentre + gap, kSize - 1);
    }
    if (box != Box::kNone) {
        for (int y = kBoxLow; y <= kBoxHigh; ++y) {
            for (int x = kBoxLow; x <= kBoxHigh; ++x) {
                const bool edge = x == kBoxLow || x == kBoxHigh || y == kBoxLow || y == kBoxHigh;
                // Grey edge, white inside.
                canvas.set(x, y, edge ? 'g' : 'w');
            }
        }
        // The minus bar is the five pixels 5 to 9 on row 7; kPlus adds the same five on column 7.
        for (int i = kCentre - 2; i <= kCentre + 2; ++i) {
            canvas.set(i, kCentre, 'k');
            if (box == Box::kPlus) {
                canvas.set(kCentre, i, 'k');
            }
        }
    }
    return canvas.picture();
}

constexpr std::array<std::string_view, 16> kClosedBook = {
    "................",  //
    "..BBBBBBBBBBBB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbcccccbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBbbbbbbbbbB..",  //
    "..BBBBBBBBBBBB..",  //
    "..BBwwwwwwwwwB..",  //
    "...BBBBBBBBBBB..",  //
    "................",  //
};

constexpr std::array<std::string_view, 16> kOpenBook = {
    "................",  //
    "................",  //
    ".gggggg..gggggg.",  //
    ".gwwwwwggwwwwwg.",  //
    ".gwnnnwggwnnnwg.",  //
    ".gwwwwwggwwwwwg.",  //
    ".gwnnnwggwnnnwg.",  //
    ".gwwwwwggwwwwwg.",  //
    ".gwnnnwggwnnnwg.",  //
    ".gwwwwwggwwwwwg.",  //
    ".gwnnnwggwnnnwg.",  //
    ".gwwwwwggwwwwwg.",  //
    "BggggggggggggggB",  //
    ".BbbbbbBBbbbbbB.",  //
    "..BBBBBBBBBBBB..",  //
    "................",  //
};

constexpr std::array<std::string_view, 16> kClosedFolder = {
    "................",  //
    "................",  //
    "..ooooo.........",  //
    ".opppppo........",  //
    ".oppppppooooooo.",  //
    ".opyyyyyyyyyyyo.",  //
    ".opyyyyyyyyyyyo.",  //
    ".opyyyyyyyyyyyo.",  //
    ".opyyyyyyyyyyyo.",  //
    ".opyyyyyyyyyyyo.",  //
    ".opyyyyyyyyyyyo.",  //
    ".opyyyyyyyyyyyo.",  //
    ".oooooooooooooo.",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr std::array<std::string_view, 16> kOpenFolder = {
    "................",  //
    "................",  //
    "..ooooo.........",  //
    ".opppppo........",  //
    ".oppppppooooo...",  //
    ".opyyyyyyyyyo...",  //
    ".opyoooooooooooo",  //
    ".opoppppppppppo.",  //
    ".opoyyyyyyyyyyo.",  //
    ".ooyyyyyyyyyyo..",  //
    ".ooyyyyyyyyyyo..",  //
    ".oyyyyyyyyyyo...",  //
    ".oooooooooooo...",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr std::array<std::string_view, 16> kPage = {
    "................",  //
    "..ggggggggg.....",  //
    "..gwwwwwwwgg....",  //
    "..gwwwwwwwglg...",  //
    "..gwwwwwwwgllg..",  //
    "..gwwwwwwwgggg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gwwwwwwwwwwg..",  //
    "..gggggggggggg..",  //
    "................",  //
};

// The mark of a picture "marked new", in the top left corner.
constexpr std::array<std::string_view, 5> kNewMark = {
    "..r..",  //
    ".ryr.",  //
    "ryyyr",  //
    ".ryr.",  //
    "..r..",  //
};

using Symbol = std::array<std::string_view, 7>;

// What the seventeen page pictures carry on the sheet, in image-number order
// from 9: a question mark, text lines, then further page kinds.
constexpr std::array<Symbol, 17> kPageSymbols = {{
    {".nnnnn.", "nn...nn", ".....nn", "...nnn.", "...nn..", ".......", "...nn.."},  // help
    {"kkkkkkk", ".......", "kkkkk..", ".......", "kkkkkkk", ".......", "kkkk..."},  // text
    {"..bbb..", ".bGbGb.", "bGGbbGb", "bbGGbbb", "bbbGGbb", ".bbGbb.", "..bbb.."},  // globe
    {"...G...", "...GG..", "GGGGGG.", "GGGGGGG", "GGGGGG.", "...GG..", "...G..."},  // arrow
    {"bbbbbbb", "bcccccb", "bccccyb", "bcGcccb", "bGGGccb", "bGGGGGb", "bbbbbbb"},  // picture
    {"...r...", "..rrr..", "..rrr..", "...r...", "...r...", ".......", "...r..."},  // warning
    {"......G", ".....GG", "G...GG.", "GG.GG..", ".GGG...", "..G....", "......."},  // done
    {"r.....r", ".r...r.", "..r.r..", "...r...", "..r.r..", ".r...r.", "r.....r"},  // error
    {"...O...", "...O...", "OOOOOOO", ".OOOOO.", "..OOO..", ".OO.OO.", "O.....O"},  // star
    {"...n...", ".......", "..nn...", "...n...", "...n...", "...n...", "..nnn.."},  // info
    {"...G...", "...G...", "...G...", "GGGGGGG", "...G...", "...G...", "...G..."},  // add
    {".rr.rr.", "rrrrrrr", "rrrrrrr", "rrrrrrr", ".rrrrr.", "..rrr..", "...r..."},  // heart
    {"...b...", "..bb...", ".bbbbbb", "bbbbbbb", ".bbbbbb", "..bb...", "...b..."},  // back
    {".......", ".......", ".......", ".......", ".......", ".......", "......."},  // blank
    {".bbb...", "b...b..", "b...b..", "b...b..", ".bbbk..", "....kk.", ".....kk"},  // search
    {"ggggggg", "g.g.g.g", "ggggggg", "g.g.g.g", "ggggggg", "g.g.g.g", "ggggggg"},  // table
    {"...kkkk", "...k..k", "...k..k", "...k..k", ".kkk.kk", "kkkkkkk", ".kk...."},  // music
}};

IndexedPicture drawContentsPicture(int imageNumber) {
    Canvas canvas;
    // Example: image 6 gives variant 1, an open folder; image 7 gives variant 2, a closed folder
    // marked new.
    const int variant = (imageNumber - 1) % 4;  // books and folders: closed, open, marked new
    bool markedNew;
    if (imageNumber <= 4) {
        canvas.draw(variant % 2 == 0 ? kClosedBook : kOpenBook);
        markedNew = variant >= 2;
    } else if (imageNumber <= 8) {
        canvas.draw(variant % 2 == 0 ? kClosedFolder : kOpenFolder);
        markedNew = variant >= 2;
    } else {
        canvas.draw(kPage);
        // Pages come in pairs that share a symbol: images 9 and 10 take symbol 0, and 41 and 42
        // take symbol 16, the last. The 7×7 symbol covers columns 4..10 and rows 6..12, inside the
        // page's white area.
        canvas.draw(kPageSymbols[static_cast<std::size_t>((imageNumber - 9) / 2)], 4, 6);
        // Odd page numbers are plain and even ones marked new.
        markedNew = imageNumber % 2 == 0;
    }
    if (markedNew) {
        // Drawn last at the top left, over whatever the base left there.
        canvas.draw(kNewMark);
    }
    return canvas.picture();
}

}  // namespace

IndexedPicture connectorPicture(Arms arms, Box box) {
    return drawConnector(arms, box);
}

IndexedPicture contentsPicture(int imageNumber) {
    // drawContentsPicture does not check kPageSymbols' bounds, so numbers outside 1..42 are
    // refused here; 43 would need symbol 17.
    if (imageNumber < 1 || imageNumber > kContentsPictureCount) {
        throw std::out_of_range("no contents picture " + std::to_string(imageNumber));
    }
    return drawContentsPicture(imageNumber);
}

// Each entry's index equals its letter's position in kInks, so a pixel value indexes this array
// directly.
const std::array<Colour, 16>& picturePalette() {
    // In the order of kInks.
    static const std::array<Colour, 16> palette = {{
        {0xFF, 0x00, 0xFF},  // transparent
        {0x00, 0x00, 0x00},  // k black
        {0x80, 0x80, 0x80},  // g grey
        {0xC0, 0xC0, 0xC0},  // l light grey
        {0xFF, 0xFF, 0xFF},  // w white
        {0x28, 0x60, 0xC8},  // b blue
        {0x10, 0x28, 0x70},  // B dark blue
        {0xF8, 0xD8, 0x60},  // y yellow
        {0xA0, 0x78, 0x18},  // o ochre
        {0xD0, 0x20, 0x20},  // r red
        {0x20, 0x90, 0x20},  // G green
        {0xA8, 0xC8, 0xF8},  // c light blue
        {0xFF, 0xF4, 0xC0},  // p pale yellow
        {0x10, 0x10, 0xA0},  // n navy
        {0xF0, 0x90, 0x00},  // O orange
        {0x80, 0x00, 0x40},  // m maroon
    }};
    // The function-local static is built once, on the first call.
    return palette;
}

}  // namespace corvinel::pictures
