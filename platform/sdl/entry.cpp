// The process entry of the game: bring the platform up, run from the executable's folder (the data
// folder "Files/" sits beside it), then hand over to the program body, which never returns.
#include <SDL.h>

#include "engine/program.h"
#include "platform/files.h"
#include "platform/runtime.h"

int main(int, char**) {
    if (!plat::Init()) return 1;
    if (char* base = SDL_GetBasePath()) {
        plat::ChangeDir(base);
        SDL_free(base);
    }
    engine::main();
}
