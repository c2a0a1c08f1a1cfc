// FileScrambler.h: the file cipher of the programme lists and channel plans.
// A symmetric transform (an RC4 key schedule, a keystream of the system's own and chaining in
// 256-byte blocks) that keeps the files from casual editing. It is not protection: anyone with
// the program can undo it. The enciphered file has exactly the plain file's length.
// Results: 1 done; -1 a path or the key missing; -2 the source cannot be opened or the
// destination cannot be created; -3 a close failed; -4 read error; -5 write error; -6 a block
// could not be transformed; -7 the key is empty; -8 the state could not be set up.
#pragma once

#include <memory>
#include <string>


namespace ZANTITV::PROGRAM {

// Whole files: the destination is replaced whole once all of it is written (and left as it was
// on error); source and destination may be the same file.
int ScrambleFile(const wchar_t* source, const wchar_t* destination, const wchar_t* key);
int UnscrambleFile(const wchar_t* source, const wchar_t* destination, const wchar_t* key);

// The same transform in memory, so that deciphered text never has to touch a disk.
// Answers 1, -1 (no output) or -7 (empty key); the output is untouched on failure. Input and
// output may be the same string.
int ScrambleBytes(const std::string& plain, std::string* enciphered, const wchar_t* key);
int UnscrambleBytes(const std::string& enciphered, std::string* plain, const wchar_t* key);

// The same transform over a file taken piece by piece, so that a large list never lies whole
// in memory: every piece but the file's last is a whole number of 256-byte blocks.
class FileCipher {
 public:
  static constexpr size_t kBlockBytes = 256;
  FileCipher();
  ~FileCipher();
  FileCipher(const FileCipher&) = delete;
  FileCipher& operator=(const FileCipher&) = delete;
  // 1, -1 (no key) or -7 (empty key), as the calls above.
  int Init(const wchar_t* key, bool encipher);
  // Transforms the piece in place; nothing before a successful Init.
  void Transform(char* data, size_t size);

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool encipher_ = false;
};

// The 256 expanded key bytes of key, by the expansion rule the scrambler uses.
std::string ExpandScramblerKey(const std::string& key);

}  // namespace ZANTITV::PROGRAM
