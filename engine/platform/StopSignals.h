#pragma once
// SIGINT and SIGTERM end the run after the frame in progress instead of killing the
// process, in every mode (SDL would turn them into quit events only where events are
// polled). The loop checks stopSignal() and finishes cleanly; a second signal kills at once.
namespace engine {

void catchStopSignals();
int stopSignal();  // the signal caught, 0 while none has come

}  // namespace engine
