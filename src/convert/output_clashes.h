// Finding the outputs of a run that would replace an input or each other.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The outputs of a run, checked one at a time against the inputs and every output
// checked before, in time linear in their number. Two names clash when they are the
// same file: the same path once made absolute with its links resolved, or the same
// device and inode. What is kept grows with the folders and stems of the outputs, not
// with their number: the outputs numbered from one stem ("games-1.png", "games-2.png",
// ...) are kept as a count per number, and their labels ("games.fen:1") are made
// again from the input's name when a clash is reported.
class OutputClashes {
 public:
  explicit OutputClashes(const std::vector<std::string>& inputs);

  // The messages for an output about to be written under label: one for each input it
  // would replace and one for each earlier output it would be ("the output X is also
  // the output of games.fen:3"); none when it is free. The output counts as checked
  // from then on.
  std::vector<std::string> Add(const std::string& label, const std::string& path);

 private:
  using Identity = std::pair<dev_t, ino_t>;
  struct IdentityHash {
    std::size_t operator()(const Identity& identity) const;
  };
  // The outputs that share a folder, a stem and an extension.
  struct Family {
    // Labels "INPUT:N" of the outputs numbered N, as counts by N for each INPUT.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> numbered;
    // Every other label, by the number of its output (0 for none).
    std::unordered_map<std::uint32_t, std::vector<std::string>> labelled;
  };
  struct Linked {  // an output that is one of several links to its file
    std::string label;
    std::string path;
  };

  const std::string& Folder(const std::string& folder);

  std::vector<std::string> inputs_;
  std::unordered_map<std::string, std::vector<std::size_t>> inputPaths_;
  std::unordered_map<Identity, std::vector<std::size_t>, IdentityHash> inputIdentities_;
  std::unordered_map<std::string, std::string> folders_;  // as written, resolved
  std::unordered_map<std::string, Family> families_;
  std::unordered_map<Identity, std::vector<Linked>, IdentityHash> linked_;
};
