#include "shell/start/engine_start.h"

#include "engine/protocol.h"
#include "shell/version.h"

#include <csignal>
#include <iostream>

namespace tesu {

int RunEngineProtocol() {
    // A host that goes away ends the protocol at its next answer, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    engine::Engine engine;
    engine::Protocol protocol(engine, std::cout, kVersion);
    protocol.Run(std::cin);
    return 0;
}

} // namespace tesu
