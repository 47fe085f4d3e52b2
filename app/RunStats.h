#pragma once
// What a run reports with --stats: one JSON line at exit.
#include <cstdint>

#include "app/FrameTimes.h"
#include <string>

namespace engine {
class World;
}

struct RunStats {
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallMs = 0.0;
    double simMs = 0.0;     // total time in the simulation part of frames
    double renderMs = 0.0;  // total time in rendering
    double simMsMax = 0.0;  // the worst simulation part of a frame, the first frame not counted
    FrameTimes frameMs;     // whole frames, wall time, the first not counted
    double botMs = 0.0;     // total time the bot spent looking and choosing (0 without one)
    std::int64_t missedFrames = 0;  // whole frames over 1/60 s, the first not counted
    double cpuSeconds = 0.0;        // the process's CPU time, all threads
    // Sums over rendered frames, for the means per frame.
    std::int64_t renderedFrames = 0;
    double drawCalls = 0.0;
    double triangles = 0.0;
    double renderScale = 0.0;
    std::int64_t countedFragmentFrames = 0;  // frames whose fragments were counted
    double fragmentsPerPixel = 0.0;
    int score = 0;
    int coins = 0;
    double distance = 0.0;
    double runnerLateral = 0.0;  // metres right of the line the runner's straight began on
    int crashes = 0;
    int revives = 0;
    int recycles = 0;
};

// A hash of the world's objects (names, tags, active flags, placements rounded to a
// millimetre) and of the save store, so two runs with the same seed and input compare
// equal, and any drift shows.
std::uint64_t stateHash(engine::World& world);

// Peak resident memory of this process in MiB.
double peakRssMb();

// CPU time this process has used so far, all threads, in seconds.
double processCpuSeconds();

std::string statsJson(const RunStats& stats, engine::World& world);
