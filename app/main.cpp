// Tavlo: windowed by default, `--headless` for scripted runs and tests.
#include "engine/core/Runner.h"

int main(int argc, char** argv) { return tavlo::Runner::Main(argc, argv); }
