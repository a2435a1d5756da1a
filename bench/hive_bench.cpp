// Measures the settings hive on hives of growing size: reading the text, writing it, and what the
// program does to store one setting (load the file, then change it under the lock and write it
// back). Each figure is the median of a few runs; beside it, GLib's key file does the same with
// the same entries in the same run, as a well-kept settings-file parser to compare with.
//
//   hive_bench [--reps N] [--sizes 1000,20000,100000]
#include <glib.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/hive/Hive.h"
#include "platform/hive/HiveFile.h"

namespace {

namespace reg = platform::registry;

// A valuesPerKey of 0 puts every value under Software\Bench. N starts a new subkey every N values.
struct Layout {
  const char* label;
  std::size_t valuesPerKey;  // 0: every value in one key
};

// The same entries twice: as a hive in the form the hive writes, and as a key file.
struct Texts {
  std::string hive;
  std::string keyFile;
};

// Formats one number into a 64-byte buffer, so "Key%06zu" with 3 gives "Key000003". snprintf cuts
// longer output short.
std::string Numbered(const char* format, std::size_t n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

// With 10 values a key, values 0 to 9 go under Key000000 and value 10 opens Key000001. Every tenth
// value (i = 9, 19, ...) is a dword such as "dword:00000009", and the key file stores exactly the
// same data text, quotes included.
Texts Generate(std::size_t values, const Layout& layout) {
  Texts texts;
  texts.hive =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\n"
      "[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\Bench]\n";
  std::string group = "Software\\Bench";
  for (std::size_t i = 0; i < values; ++i) {
    if (layout.valuesPerKey && i % layout.valuesPerKey == 0) {
      group = "Software\\Bench\\" + Numbered("Key%06zu", i / layout.valuesPerKey);
      texts.hive += "\n[HKEY_CURRENT_USER\\" + group + "]\n";
      texts.keyFile += "\n[" + group + "]\n";
    } else if (i == 0) {
      texts.keyFile += "[" + group + "]\n";
    }
    const std::string name = Numbered("Value%06zu", i);
    // Mostly text, some of it not ASCII, and now and then a number.
    const std::string data =
        i % 10 == 9 ? Numbered("dword:%08zx", i) : Numbered("\"Text of value %zu, 商品\"", i);
    texts.hive += "\"" + name + "\"=" + data + "\n";
    texts.keyFile += name + "=" + data + "\n";
  }
  return texts;
}

using Clock = std::chrono::steady_clock;

// Milliseconds, the median of `reps` runs of `run`; `prepare` runs untimed before each.
template <class Prepare, class Run>
double MedianMs(int reps, Prepare prepare, Run run) {
  std::vector<double> times;
  for (int rep = 0; rep < reps; ++rep) {
    prepare();
    const auto start = Clock::now();
    run();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "hive_bench: %s\n", what.c_str());
  std::exit(1);
}

void WriteFile(const std::string& path, const std::string& text) {
  GError* error = nullptr;
  if (!g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), &error)) {
    Fail(error->message);
  }
}

GKeyFile* LoadKeyFile(const std::string& text) {
  GKeyFile* file = g_key_file_new();
  if (!g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_NONE, nullptr)) {
    Fail("the key file does not load");
  }
  return file;
}

struct Row {
  const char* step;
  double hive;
  double keyFile;
};

// Times three steps for each parser and prints one row per step. sink collects a result of every
// timed call, so that each result is used afterwards.
void Measure(std::size_t values, const Layout& layout, int reps, const std::string& folder) {
  const Texts texts = Generate(values, layout);
  const auto parsed = reg::ParseHive(texts.hive);
  // What is measured must be right: the hive reads and writes back as generated.
  if (!parsed || reg::SerializeHive(*parsed) != texts.hive) Fail("the hive does not read back");
  // Both names point at the first key the generator writes, so each parser adds "Changed" to a
  // group that already exists.
  const std::string changedGroup =
      layout.valuesPerKey ? "Software\\Bench\\Key000000" : "Software\\Bench";
  const std::vector<std::string> changedKey =
      layout.valuesPerKey ? std::vector<std::string>{"Software", "Bench", "Key000000"}
                          : std::vector<std::string>{"Software", "Bench"};
  std::size_t sink = 0;
  std::vector<Row> rows;

  // The key-file side includes freeing the key file in its time.
  rows.push_back({"parse",
                  MedianMs(
                      reps, [] {}, [&] { sink += reg::ParseHive(texts.hive).has_value(); }),
                  MedianMs(
                      reps, [] {}, [&] { g_key_file_free(LoadKeyFile(texts.keyFile)); })});

  // Loaded once, outside the timing, so only writing the text is measured.
  GKeyFile* keyFile = LoadKeyFile(texts.keyFile);
  rows.push_back({"serialize",
                  MedianMs(
                      reps, [] {}, [&] { sink += reg::SerializeHive(*parsed).size(); }),
                  MedianMs(
                      reps, [] {},
                      [&] {
                        gsize length = 0;
                        g_free(g_key_file_to_data(keyFile, &length, nullptr));
                        sink += length;
                      })});
  g_key_file_free(keyFile);

  const std::string hivePath = folder + "/HKEY_CURRENT_USER.reg";
  const std::string keyFilePath = folder + "/settings.ini";
  rows.push_back(
      {"load + one write",
       MedianMs(
           reps, [&] { WriteFile(hivePath, texts.hive); },
           [&] {
             reg::HiveFile file(hivePath);
             // The explicit length keeps the three zero bytes after 'x'; a plain literal would
             // stop at the first one.
             const bool written = file.Load() && file.Update([&](reg::Hive& hive) {
               hive.CreateKey(changedKey)
                   .SetValue("Changed", reg::kRegSz, std::string("x\0\0\0", 4));
               return true;
             });
             if (!written) Fail("the hive file is not written");
           }),
       MedianMs(
           reps, [&] { WriteFile(keyFilePath, texts.keyFile); },
           [&] {
             GKeyFile* file = g_key_file_new();
             if (!g_key_file_load_from_file(file, keyFilePath.c_str(), G_KEY_FILE_NONE, nullptr)) {
               Fail("the key file does not load");
             }
             g_key_file_set_string(file, changedGroup.c_str(), "Changed", "x");
             if (!g_key_file_save_to_file(file, keyFilePath.c_str(), nullptr)) {
               Fail("the key file is not written");
             }
             g_key_file_free(file);
           })});

  // A ratio above 1 means the hive took longer than GLib for that step.
  for (const Row& row : rows) {
    std::printf("%-16s %8zu  %-17s %12.2f %12.2f %8.2f\n", layout.label, values, row.step, row.hive,
                row.keyFile, row.hive / row.keyFile);
  }
  std::fflush(stdout);
  // A zero sum means no timed call produced anything.
  if (sink == 0) Fail("nothing was measured");
}

// Splits on commas: "1000,20000" gives 1000 and then 20000, after which start is 11, past the size
// of 10. Every piece, including an empty one after a trailing comma, goes to std::stoul, which
// throws on a piece that is not a number.
std::vector<std::size_t> ParseSizes(const std::string& list) {
  std::vector<std::size_t> sizes;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    sizes.push_back(std::stoul(list.substr(start, end - start)));
    start = end + 1;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  std::vector<std::size_t> sizes = {1000, 20000, 100000};
  // Options are read in pairs, so a last option with no value after it is not read.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--reps") {
      // atoi gives 0 for text that is not a number, and that is raised to 1 run.
      reps = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--sizes") {
      sizes = ParseSizes(argv[i + 1]);
    } else {
      Fail("unknown option " + option);
    }
  }
  std::string folder = g_get_tmp_dir() + std::string("/hive-bench-XXXXXX");
  // mkdtemp replaces the XXXXXX in place, so the string holds the created folder's name.
  if (!::mkdtemp(folder.data())) Fail("no temporary folder");

  const std::vector<Layout> layouts = {{"in one key", 0}, {"10 values a key", 10}};
  std::printf("medians of %d runs, in ms; ratio = hive / GLib key file\n", reps);
  std::printf("%-16s %8s  %-17s %12s %12s %8s\n", "layout", "values", "step", "hive", "GKeyFile",
              "ratio");
  for (const std::size_t values : sizes) {
    for (const Layout& layout : layouts) Measure(values, layout, reps, folder);
  }
  // Deletes the files the runs leave behind, the hive's lock file among them, so that rmdir finds
  // the folder empty.
  for (const char* name :
       {"/HKEY_CURRENT_USER.reg", "/HKEY_CURRENT_USER.reg.lock", "/settings.ini"}) {
    ::unlink((folder + name).c_str());
  }
  ::rmdir(folder.c_str());
  return 0;
}
