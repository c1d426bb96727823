// The game in its real window with the engine's test scene's components known, for runs under a display.
#include "app/game_app.h"
#include "demo_components.h"

int main(int argc, char** argv) { return app::RunGameProcess(argc, argv, demo::RegisterComponents); }
