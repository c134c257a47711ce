// The game folders of src/ include one another one way only, as docs/ARCHITECTURE.md lists
// them: each folder names the folders it may include, and the few pairs that still include each
// other are listed apart, each with its reason. This reads every #include of src/ against that.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = fs::path(DUNEHOP_RESOURCE_DIR).parent_path();

using Pair = std::pair<std::string, std::string>;  // (folder, the folder it includes)

struct Rules {
  std::map<std::string, std::set<std::string>> allowed;  // folder -> what it may include
  std::map<Pair, std::string> exceptions;                // pair -> reason
  std::vector<std::string> problems;                     // lines the parser could not read
};

// The fenced block that follows a line holding marker: its lines.
std::vector<std::string> Block(const std::string& doc, const std::string& marker) {
  std::vector<std::string> lines;
  const size_t at = doc.find(marker);
  if (at == std::string::npos) return lines;
  const size_t open = doc.find("```", at);
  if (open == std::string::npos) return lines;
  const size_t first = doc.find('\n', open);
  const size_t close = doc.find("\n```", first);
  if (first == std::string::npos || close == std::string::npos) return lines;
  std::istringstream in(doc.substr(first + 1, close - first - 1));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "folder: a b c" lines under "Allowed includes", "a -> b: reason" lines under "Exceptions".
Rules ParseRules(const std::string& doc) {
  Rules rules;
  for (const std::string& line : Block(doc, "<!-- folder rules: allowed -->")) {
    const size_t colon = line.find(':');
    const std::vector<std::string> head = Words(line.substr(0, colon));
    if (colon == std::string::npos || head.size() != 1) {
      rules.problems.push_back(line);
      continue;
    }
    auto& set = rules.allowed[head[0]];
    for (const std::string& w : Words(line.substr(colon + 1))) set.insert(w);
  }
  static const std::regex EXCEPTION(R"(^\s*(\w+)\s*->\s*(\w+)\s*:\s*(.+)$)");
  for (const std::string& line : Block(doc, "<!-- folder rules: exceptions -->")) {
    std::smatch m;
    if (std::regex_match(line, m, EXCEPTION))
      rules.exceptions[{m[1], m[2]}] = m[3];
    else
      rules.problems.push_back(line);
  }
  return rules;
}

struct Include {
  std::string file;  // under src/
  int line = 0;
  std::string target;
};

// The quoted includes of one source text whose path starts with a folder.
std::vector<Include> IncludesOf(const std::string& file, const std::string& text) {
  static const std::regex INCLUDE(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    std::smatch m;
    if (std::regex_search(line, m, INCLUDE) && m[1].str().find('/') != std::string::npos)
      out.push_back({file, n, m[1]});
  }
  return out;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

struct Report {
  std::vector<std::string> violations;      // "file:line includes x (a -> b is not allowed)"
  std::set<Pair> exceptionsUsed;
  std::set<std::string> unlisted;           // folders of src/ the rules do not name
};

// Checks every include of files (path under src/ -> text) against the rules.
Report Check(const Rules& rules, const std::map<std::string, std::string>& files) {
  Report report;
  std::set<std::string> folders;
  for (const auto& [path, text] : files) folders.insert(TopFolder(path));
  for (const std::string& f : folders)
    if (!rules.allowed.count(f)) report.unlisted.insert(f);
  for (const auto& [path, text] : files) {
    const std::string from = TopFolder(path);
    for (const Include& inc : IncludesOf(path, text)) {
      const std::string to = TopFolder(inc.target);
      if (to == from || !folders.count(to)) continue;  // own folder, or not a game folder
      const auto allowed = rules.allowed.find(from);
      if (allowed != rules.allowed.end() && allowed->second.count(to)) continue;
      if (rules.exceptions.count({from, to})) {
        report.exceptionsUsed.insert({from, to});
        continue;
      }
      report.violations.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target + " (" + from +
                                  " -> " + to + " is not allowed)");
    }
  }
  return report;
}

// A cycle among the allowed includes (without the exceptions), as "a -> b -> a"; empty if none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& allowed) {
  std::map<std::string, int> mark;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string found;
  std::function<bool(const std::string&)> visit = [&](const std::string& f) {
    mark[f] = 1;
    path.push_back(f);
    const auto it = allowed.find(f);
    if (it != allowed.end())
      for (const std::string& to : it->second) {
        if (mark[to] == 1) {
          for (size_t i = 0; i < path.size(); ++i)
            if (path[i] == to)
              for (size_t j = i; j < path.size(); ++j) found += path[j] + " -> ";
          found += to;
          return true;
        }
        if (mark[to] == 0 && visit(to)) return true;
      }
    path.pop_back();
    mark[f] = 2;
    return false;
  };
  for (const auto& [f, _] : allowed)
    if (mark[f] == 0 && visit(f)) return found;
  return "";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> SourceFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(ROOT / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    files[fs::relative(entry.path(), ROOT / "src").generic_string()] = ReadFile(entry.path());
  }
  return files;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "  " + l + "\n";
  return all;
}

class FolderDependencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = ReadFile(ROOT / "docs" / "ARCHITECTURE.md");
    rules = ParseRules(doc);
  }
  std::string doc;
  Rules rules;
};

TEST_F(FolderDependencyTest, EveryIncludeOfSrcIsOneTheRulesAllow) {
  ASSERT_FALSE(rules.allowed.empty()) << "no folder rules found in docs/ARCHITECTURE.md";
  EXPECT_TRUE(rules.problems.empty()) << "unreadable rule lines:\n" << Lines(rules.problems);
  const std::map<std::string, std::string> files = SourceFiles();
  ASSERT_GT(files.size(), 100u);
  const Report report = Check(rules, files);
  EXPECT_TRUE(report.violations.empty()) << "includes the folder rules do not allow:\n" << Lines(report.violations);
  EXPECT_TRUE(report.unlisted.empty()) << "folders of src/ missing from the rules: " << *report.unlisted.begin();
  // An exception nothing needs any more goes from the list.
  for (const auto& [pair, reason] : rules.exceptions)
    EXPECT_TRUE(report.exceptionsUsed.count(pair)) << pair.first << " -> " << pair.second << " is listed but unused";
}

TEST_F(FolderDependencyTest, TheAllowedIncludesGoOneWay) {
  EXPECT_EQ(FindCycle(rules.allowed), "");
  EXPECT_TRUE(rules.allowed["platform"].empty()) << "the engine includes no game folder";
  for (const auto& [pair, reason] : rules.exceptions) {
    EXPECT_FALSE(rules.allowed[pair.first].count(pair.second)) << pair.first << " -> " << pair.second << " is listed twice";
    EXPECT_TRUE(rules.allowed[pair.second].count(pair.first))
        << pair.first << " -> " << pair.second << " is an exception to no rule it reverses";
  }
  // The cars and the race talk through core/RaceReports only.
  for (const Pair& banned : {Pair{"vehicle", "race"}, Pair{"maps", "race"}, Pair{"online", "race"}})
    EXPECT_FALSE(rules.exceptions.count(banned) || rules.allowed[banned.first].count(banned.second))
        << banned.first << " -> " << banned.second;
}

// The checker on a small tree, so that a fault in it cannot pass the real check unseen.
TEST(FolderRulesCheck, FindsWhatTheRulesDoNotAllow) {
  const Rules rules = ParseRules(
      "<!-- folder rules: allowed -->\n```\nbase:\nmid: base\ntop: mid base\n```\n"
      "<!-- folder rules: exceptions -->\n```\nbase -> mid: kept for a reason\n```\n");
  ASSERT_TRUE(rules.problems.empty()) << Lines(rules.problems);
  EXPECT_EQ(rules.allowed.at("top"), (std::set<std::string>{"mid", "base"}));
  EXPECT_EQ(rules.exceptions.at({"base", "mid"}), "kept for a reason");

  const Report report = Check(rules, {
                                         {"base/A.h", "#include <vector>\n#include \"base/B.h\"\n"},
                                         {"base/A.cpp", "#include \"mid/M.h\"\n"},  // the exception
                                         {"mid/M.h", "  #  include \"top/T.h\"  // up\n"},
                                         {"top/T.cpp", "#include \"mid/M.h\"\n#include \"ToolArgs.h\"\n#include \"other/X.h\"\n"},
                                         {"loose/L.h", ""},
                                     });
  EXPECT_EQ(report.violations, (std::vector<std::string>{"mid/M.h:1 includes top/T.h (mid -> top is not allowed)"}));
  EXPECT_EQ(report.exceptionsUsed, (std::set<Pair>{{"base", "mid"}}));
  EXPECT_EQ(report.unlisted, (std::set<std::string>{"loose"}));

  std::map<std::string, std::set<std::string>> cyclic = rules.allowed;
  EXPECT_EQ(FindCycle(cyclic), "");
  cyclic["base"].insert("top");
  EXPECT_NE(FindCycle(cyclic), "");
}

TEST(FolderRulesCheck, AnUnreadableRuleLineIsReported) {
  const Rules rules = ParseRules(
      "<!-- folder rules: allowed -->\n```\nbase:\nmid base\n```\n"
      "<!-- folder rules: exceptions -->\n```\nbase mid because\n```\n");
  EXPECT_EQ(rules.problems, (std::vector<std::string>{"mid base", "base mid because"}));
}

}  // namespace
