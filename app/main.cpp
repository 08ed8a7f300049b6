// The tonk program: parses the command line and runs the game in a window, or renders a
// screenshot headless.
#include <cstdio>
#include <fstream>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/ProgramData.h"
#include "app/cli/CommandLine.h"
#include "app/sim/Simulator.h"
#include "app/stats/RunStats.h"
#include "engine/headless/Screenshot.h"
#include "engine/headless/TextFitCheck.h"

// The order of the checks decides which mode wins when several options are given. Help, version
// and the icon come before the data is loaded, so they work without a resource folder. A bad
// command line exits with 2, and data the game cannot start without with 1.
int main(int argc, char** argv) {
    RunStats::MarkStart();
    Options options;
    std::string error;
    if (!options.Parse(argc, argv, &error)) {
        std::fprintf(stderr, "tonk: %s\n%s\n", error.c_str(), CommandLine::TryHelp("tonk").c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Options::Usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("tonk %s\n", TONK_VERSION);
        return 0;
    }
    if (options.textReport) {
        std::string report = *options.textReport;
        // The hook outlives this block, so it holds its own copy of the report's path. Each call
        // appends its fault lines and then a count of the labels checked, so a run with several
        // pictures, or several runs, add up in one file.
        engine::Screenshot::onLabels = [report](const std::string& path,
                                                const std::vector<engine::LabelBox>& labels) {
            std::string lines;
            for (const std::string& fault : engine::TextFitCheck::Faults(labels, {}))
                lines.append("fault ").append(path).append(": ").append(fault).append("\n");
            lines.append("checked ").append(path).append(" ").append(std::to_string(labels.size()));
            lines.append(" labels\n");
            std::ofstream(report, std::ios::app) << lines;
        };
    }
    if (options.writeIcon)
        return GameApp::WriteIcon(*options.writeIcon, options.iconSize);
    if (!ProgramData::Load(options))
        return 1;
    if (options.simulate) {
        Simulator::Settings sim;
        sim.rounds = *options.simulate;
        // Without a seed the simulation uses 1, not a random one.
        sim.seed = options.seed.value_or(1);
        sim.players = options.players;
        sim.language = options.language.value_or("");
        sim.mode = options.noKnock ? Enums::GameMode::NoKnock : Enums::GameMode::Knock;
        // Without a stake option the bet keeps the default from Settings.
        sim.bet = options.boot.value_or(sim.bet);
        sim.dataDir = options.dataDir.value_or("");
        sim.log = options.log;
        sim.expertHuman = options.expertHuman;
        sim.expertBots = options.expertBots;
        sim.runs = options.runs.value_or(0);
        if (options.screenshot) {
            sim.boardShot = *options.screenshot;
            // The other two pictures are named after the first: out/board.png also gives
            // out/board-turn.png and out/board-end.png. A name with no dot is used whole.
            const std::string stem = sim.boardShot.substr(0, sim.boardShot.rfind('.'));
            sim.turnShot = stem;
            sim.turnShot.append("-turn.png");
            sim.endShot = stem;
            sim.endShot.append("-end.png");
            sim.shotWidth = options.width;
            sim.shotHeight = options.height;
        }
        return Simulator::Main(sim, stdout);
    }
    if (options.screenshot)
        return GameApp::RunScreenshot(options);
    return GameApp::RunWindow(options);
}
