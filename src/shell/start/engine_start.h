#pragma once

// "tesu --engine": the computer player's text protocol on standard input and output. It runs
// before anything of Qt's GUI is made, so it needs no display.

namespace tesu {

// Reads commands until quit or the end of input; the program's exit status.
int RunEngineProtocol();

} // namespace tesu
