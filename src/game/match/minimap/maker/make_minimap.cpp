// Writes the minimap picture of the match room: make_minimap ASSETS_DIR OUT.svg
#include <exception>
#include <fstream>
#include <iostream>

#include "game/match/minimap/minimap_picture.h"

int main(int argc, char** argv) {
  // Exit code 2 means a wrong call, 1 a failed run.
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " ASSETS_DIR OUT.svg\n";
    return 2;
  }
  try {
    // The whole picture is made before the output is opened, so an unreadable map leaves an
    // earlier picture untouched.
    const std::string svg =
        cf::minimap::svg_of(cf::minimap::picture_of(cf::minimap::read_match_map(argv[1])));
    const std::filesystem::path out(argv[2]);
    std::filesystem::create_directories(out.parent_path());
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << svg;
    // Flushing brings out errors still hidden in the buffer. The file is closed before removal
    // because Windows refuses to delete an open one.
    if (!file.flush()) {
      file.close();
      std::filesystem::remove(out);
      std::cerr << out.string() << ": cannot write\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
