// The floor of quandil-convert on a folder for tools/bench, natively: for each
// "*.sp" in FOLDER the calls a conversion cannot do without (open, 64 KiB
// reads, create, write, close), with the C library's POSIX calls and no work
// on the bytes; "x.sp" is copied to "x.csv". Silent: it is timed from outside.
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool Copy(const std::string& From, const std::string& To) {
    static char Buf[64 * 1024];
    int In = open(From.c_str(), O_RDONLY | O_CLOEXEC);
    if (In < 0) return false;
    int Out = open(To.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool Ok = Out >= 0;
    ssize_t Got;
    while (Ok && (Got = read(In, Buf, sizeof Buf)) > 0) Ok = write(Out, Buf, Got) == Got;
    close(In);
    return Out >= 0 && close(Out) == 0 && Ok;
}

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc != 2) return 2;
    DIR* Folder = opendir(Argv[1]);
    if (Folder == nullptr) return 1;
    int Status = 0;
    while (dirent* Entry = readdir(Folder)) {
        std::size_t Length = std::strlen(Entry->d_name);
        if (Length < 3 || strcasecmp(Entry->d_name + Length - 3, ".sp") != 0) continue;
        std::string From = std::string(Argv[1]) + "/" + Entry->d_name;
        if (!Copy(From, From.substr(0, From.size() - 3) + ".csv")) Status = 1;
    }
    closedir(Folder);
    return Status;
}
