// A menu text made a plain label, as the customize dialog lists the commands.

#include "shell/commands/command_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tesu {
namespace {

struct LabelCase {
    const char* menuText;
    const char* label;
};

// GoogleTest finds this overload by the argument's type and prints the menu text instead of the
// raw bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.menuText;
}

class PlainLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(PlainLabel, DropsMnemonicsShortcutAndEllipsis) {
    EXPECT_EQ(PlainCommandLabel(QString::fromUtf8(GetParam().menuText)),
              QString::fromUtf8(GetParam().label));
}

// A mnemonic in parentheses goes wherever it stands, "&&" becomes one "&", and "(&)" or an
// unclosed "(&" loses only its "&". In the last row the mnemonic is one character but two QString
// units, and both must go.
const LabelCase kLabelCases[] = {
    {"New Game(&N)\tCtrl+N", "New Game"},
    {"Game End(&X)", "Game End"},
    {"About TESU(&A)...", "About TESU"},
    {"Visual Studio 200&5", "Visual Studio 2005"},
    {"\xE3\x83\x96\xE3\x83\xAB\xE3\x83\xBC \xE3\x82\xB9\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\xAB(&B)",
     "\xE3\x83\x96\xE3\x83\xAB\xE3\x83\xBC \xE3\x82\xB9\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\xAB"},
    {"A(&B)C(&D)", "AC"},
    {"Keep (&&) and (&)", "Keep (&) and ()"},
    {"Open (&", "Open ("},
    {"((&X)&Y)", "(Y)"},
    {"Wide(&\xF0\x9D\x90\x80)", "Wide"},
};

INSTANTIATE_TEST_SUITE_P(CommandText, PlainLabel, testing::ValuesIn(kLabelCases),
                         [](const testing::TestParamInfo<LabelCase>& info) {
                             // The index names the case, since menu texts hold characters that
                             // test names may not.
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
} // namespace tesu
