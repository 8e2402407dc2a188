// Prints the windows' layout table as JSON, for the web build.
#include <cstdio>
#include <string>

#include "form_layout/form_layout.h"

int main() {
    const std::string json = numora::layout::layoutJson();
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
