// ProgramInfos.cpp: the list file's reader and writer, membership and searches.
#include "engine/program/ProgramInfos.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/TextUtil.h"
#include "engine/program/FileScrambler.h"
#include "engine/core/InfoTracker.h"
#include "engine/program/ProgramSettings.h"
#include "engine/core/SystemFolders.h"
#include "engine/program/WholeFile.h"
#include "engine/program/XmlDocument.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"
#include "platform/com/UnknownImpl.h"
#include "platform/xml/XmlLite.h"
#include "platform/xml/XmlNarrowNodes.h"
#include "platform/base/Utf.h"
#include "platform/sys/FileApi.h"

namespace ZANTITV::PROGRAM {
namespace {

// Reads a list file into programme records, writes it back, and holds the searches and edits on
// the records. Load pulls the file through DecipheredFile into an XML reader; ReadFrom then runs
// ReadPrograms, which fills one record at a time through the FieldSetter table. Save goes the
// other way, through BuildDocument, enciphering and a replacement of the whole file, and does
// nothing unless the list or one of its records is marked modified. Searches report failure by
// throwing std::invalid_argument with one of these texts.
constexpr const char* kNotFound = "ProgramInfos::Find : Object Not Found";
// For a record that was found but is not enabled. The searches by uid and by frequency throw it;
// the search by channel passes over such a record.
constexpr const char* kDisabled = "Disable Object";
constexpr const char* kNoProgram = "No Any Program Information";

// The same text as Format("%d"), without the format parser: a list has a quarter of a million.
CString Num(int v) {
  // The longest value, -2147483648, takes 11 characters. No terminator is written; the length goes
  // along instead.
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  wchar_t wide[16];
  int n = static_cast<int>(end - digits);
  for (int i = 0; i < n; ++i) wide[i] = static_cast<wchar_t>(digits[i]);
  return CString(wide, n);
}

// Service types accepted by searches of kind 1, as those of IsRadio are by kind 2. A type in
// neither set, such as 5, is still found with kind 0.
bool IsTv(int t) { return t == 1 || t == 2 || t == 7; }
bool IsRadio(int t) { return t == 3 || t == 4; }

// The position in this array is the part number that Reader::Rating switches on and the index
// WriteProgram uses, so the three must keep one order.
const wchar_t* const kRatingPatterns[5] = {L"atsc-rating-region-%d", L"atsc-rating-RegionName-%d",
                                           L"atsc-rating-AbbrevRating-%d", L"atsc-rating-Rating-%d",
                                           L"atsc-rating-RatingDesc-%d"};

// Numbered element names, formatted once.
struct NumberedNames {
  std::array<CString, 8> switchCmd, motorCmd;
  std::array<std::array<CString, 5>, 8> rating;
  NumberedNames() {
    for (int i = 0; i < 8; ++i) {
      switchCmd[i].Format(L"SwitchCmd%d", i);
      motorCmd[i].Format(L"MotorCmd%d", i);
      for (int k = 0; k < 5; ++k) rating[i][k].Format(kRatingPatterns[k], i);
    }
  }
};
const NumberedNames& Names() {
  // Built on the first call and shared by the reader's table and the writer, so both use the same
  // element names.
  static const NumberedNames names;
  return names;
}

// --- reading one "program" element ---

// The number at the start of UTF-8 text, as StringToInt reads it from the wide text.
int TextToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  // The first character after ASCII white space decides the path; only a non-ASCII one costs a
  // conversion to wide text.
  if (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80)  // perhaps a wide space
    return StringToInt(zplatform::base::Utf8ToWide(text).c_str());
  return ReadDecimal(text.data(), text.size(), i);
}

// UTF-8 text as a CString; most is ASCII, widened in one pass.
CString Widened(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // One byte no longer means one character, so the part widened so far is dropped and the whole
    // text is decoded.
    if (c >= 0x80) return CString(zplatform::base::Utf8ToWide(text));
    wide[i] = static_cast<wchar_t>(c);
  }
  return CString(std::move(wide));
}

// One field element of a programme as the pull reader saw it: its text (every text below it),
// its attributes and the texts of the elements one level below it, as UTF-8. Plain strings,
// reused from field to field: a satellite list has millions of fields, and none of them
// allocates; only the texts a record keeps are widened.
struct FieldSetter;
// The two vectors keep their entries between fields. Only the first attributeCount and childCount
// entries belong to the current field; those behind them are left over from earlier ones.
struct FieldNode {
  using Pair = std::pair<std::string, std::string>;
  const FieldSetter* setter = nullptr;  // what the element's name sets, null for a name not known
  std::string text;
  std::vector<Pair> attributes;
  size_t attributeCount = 0;
  std::vector<Pair> children;
  size_t childCount = 0;

  // Must run before a field is filled. Resetting the counts instead of clearing the vectors keeps
  // the strings' memory for reuse.
  void Start(const FieldSetter* s) {
    setter = s;
    text.clear();
    attributeCount = childCount = 0;
  }
  // Hands out the next entry, growing the list only when all are in use. A reused entry still
  // holds its old texts, so the caller must overwrite both; the reference holds until the next
  // call on the same list, which may move the entries.
  static Pair& Next(std::vector<Pair>* list, size_t* count) {
    if (*count == list->size()) list->emplace_back();
    return (*list)[(*count)++];
  }
  std::string_view AttributeText(std::string_view n) const {
    for (size_t i = 0; i < attributeCount; ++i)
      if (attributes[i].first == n) return attributes[i].second;
    return {};
  }
  CString Attribute(std::string_view n) const { return Widened(AttributeText(n)); }
  // The first child's text by name, 0 when there is none.
  int ChildInt(std::string_view n) const {
    for (size_t i = 0; i < childCount; ++i)
      if (children[i].first == n) return TextToInt(children[i].second);
    return 0;
  }
  int Int() const { return TextToInt(text); }
  CString Text() const { return Widened(text); }
};

// Collects the fields of one programme. Most go straight into the record, but ratings wait in the
// slots, because their parts arrive as separate elements, and Finish copies them over.
struct Reader {
  BaseProgramInfo* p = nullptr;
  ProgramRatingEntry slots[8];
  // The slots this programme wrote: only they are cleared for the next (all eight are 3.5 kB).
  unsigned written = 0;

  void Start(BaseProgramInfo* program) {
    p = program;
    // With written at binary 101, slots 0 and 2 are cleared and the other six are not touched.
    for (int i = 0; i < 8; ++i)
      if (written & (1u << i)) slots[i] = {};
    written = 0;
  }

  void Settings(const FieldNode& node, std::vector<DeviceVideoSettings>* list) {
    DeviceVideoSettings s;
    s.devicename = node.Attribute("devicename");
    s.brightness = node.ChildInt("brightness");
    s.contrast = node.ChildInt("contrast");
    s.hue = node.ChildInt("hue");
    s.saturation = node.ChildInt("saturation");
    s.sharpness = node.ChildInt("sharpness");
    // Reduced to 0 or 1: a stored 5 becomes 1 and a negative number 0.
    s.NREnabled = node.ChildInt("NREnabled") > 0 ? 1 : 0;
    // Appends, so a programme can hold settings for several devices.
    list->push_back(s);
  }

  void Rating(const FieldNode& node, int slot, int part) {
    const CString text = node.Text();
    ProgramRatingEntry& e = slots[slot];
    // Marks the slot before the part is stored; without it Start would leave this programme's
    // rating to the next one.
    written |= 1u << slot;
    switch (part) {
      case 0: e.region = StringToInt(text); break;
      case 1: ProgramRatingEntry::SetText(e.RegionName, 35, text); break;
      case 2: ProgramRatingEntry::SetText(e.AbbrevRating, 11, text.Left(10)); break;
      case 3: ProgramRatingEntry::SetText(e.Rating, 153, text); break;
      default: ProgramRatingEntry::SetText(e.RatingDesc, 19, text); break;
    }
  }

  void Field(const FieldNode& x);

  // The programme once its element ended: the rating slots up to the first unused one.
  std::unique_ptr<BaseProgramInfo> Finish(std::unique_ptr<BaseProgramInfo> program) {
    // Stops at the first region below 1: with slots 0, 1 and 3 filled, the record gets two ratings
    // and slot 3 is dropped.
    for (const auto& slot : slots) {
      if (slot.region < 1) break;
      program->ratings.push_back(slot);
    }
    // A record fresh from the file counts as unchanged; IsModified looks at this flag and would
    // otherwise cause a save.
    program->modified = 0;
    return program;
  }
};

// One element name of a programme and what it sets; arg numbers the element among its kind
// (SwitchCmd3, the rating slot and part).
struct FieldSetter {
  using Set = void (*)(Reader&, const FieldNode&, int arg);
  std::string name;
  Set set = nullptr;
  int arg = 0;

  // The setter of an element name, null for a name the list does not know. A list holds
  // millions of fields: the names are looked up in an open table by length and three
  // characters, each candidate compared whole.
  static const FieldSetter* Find(std::string_view name) {
    // Built once, on the first lookup.
    static const Table table;
    // Slot reads the first and last characters, so an empty name must not reach it.
    if (name.empty()) return nullptr;
    // A taken slot sends the search to the next one, from 255 on to 0. It ends at the first free
    // slot, which exists because 99 names fill 256 slots; a full table would make the loop endless
    // for an unknown name.
    for (size_t i = Table::Slot(name);; i = (i + 1) & (Table::kSlots - 1)) {
      const FieldSetter* f = table.slots[i];
      if (!f) return nullptr;
      if (f->name == name) return f;
    }
  }

 private:
  struct Table {
    static constexpr size_t kSlots = 256;  // a power of two, well over twice the names
    std::vector<FieldSetter> setters;
    std::array<const FieldSetter*, kSlots> slots{};
    // For "uid": 3 * 97 + 117 * 31 + 105 * 7 + 100 is 4753, and its low eight bits give slot 145.
    // "ch" gives 4095 and so slot 255, from where a collision wraps to slot 0.
    static size_t Slot(std::string_view n) {
      const size_t size = n.size();
      const auto at = [&n](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(n[i])); };
      return (size * 97 + at(0) * 31 + at(size / 2) * 7 + at(size - 1)) & (kSlots - 1);
    }
    Table() {
      const auto add = [this](std::string name, Set set, int arg = 0) {
        setters.push_back({std::move(name), set, arg});
      };
// #n makes the member's name the element's name, so INT_FIELD(uid) ties element "uid" to p->uid.
// Renaming a member therefore changes what is read from existing files, and WriteProgram spells
// the same names out by hand.
#define INT_FIELD(n) add(#n, [](Reader& r, const FieldNode& x, int) { r.p->n = x.Int(); });
#define TEXT_FIELD(n) add(#n, [](Reader& r, const FieldNode& x, int) { r.p->n = x.Text(); });
      INT_FIELD(uid) INT_FIELD(MajorCh) INT_FIELD(MinorCh) INT_FIELD(RFCh) INT_FIELD(LnbLow) INT_FIELD(LnbHigh)
      INT_FIELD(LnbSwitch) INT_FIELD(SymbolRate) INT_FIELD(Polarisation) INT_FIELD(Input) INT_FIELD(LNBTone)
      INT_FIELD(SwitchCmdRID) INT_FIELD(SwitchCmdLen) INT_FIELD(MotorCmdRID) INT_FIELD(MotorCmdLen)
      INT_FIELD(Modulation) INT_FIELD(selectvideo) INT_FIELD(selectaudio) INT_FIELD(selectservice)
      INT_FIELD(servicetype) INT_FIELD(networkid) INT_FIELD(tstreamid) INT_FIELD(pmtid) INT_FIELD(pcrid)
      INT_FIELD(serviceid) INT_FIELD(isscramble) INT_FIELD(overscan) INT_FIELD(videostandard) INT_FIELD(audiomode)
      INT_FIELD(videotype) INT_FIELD(audiotype) INT_FIELD(casystemid)
      TEXT_FIELD(ch) TEXT_FIELD(OrgChNo) TEXT_FIELD(SatelliteName) TEXT_FIELD(username) TEXT_FIELD(provider)
      TEXT_FIELD(programname)
#undef INT_FIELD
#undef TEXT_FIELD
      add("enable", [](Reader& r, const FieldNode& x, int) { r.p->enable = x.Int() > 0 ? 1 : 0; });
      // The cast keeps the low eight bits: 300 would be stored as 44.
      add("SwitchInput", [](Reader& r, const FieldNode& x, int) { r.p->SwitchInput = static_cast<BYTE>(x.Int()); });
      // One element sets three values: its text is the frequency, and offset and bandwidth are
      // attributes, as WriteProgram writes them.
      add("frequency", [](Reader& r, const FieldNode& x, int) {
        r.p->frequency.frequency = x.Int();
        r.p->frequency.offset = TextToInt(x.AttributeText("offset"));
        r.p->frequency.bandwidth = TextToInt(x.AttributeText("bandwidth"));
      });
      // "device" and "devicevmr" have the same content and differ only in the list they append to.
      add("device", [](Reader& r, const FieldNode& x, int) { r.Settings(x, &r.p->overlaySettings); });
      add("devicevmr", [](Reader& r, const FieldNode& x, int) { r.Settings(x, &r.p->rendererSettings); });
      for (int i = 0; i < 8; ++i) {
        add(zplatform::base::WideToUtf8(Names().switchCmd[i].str()),
            [](Reader& r, const FieldNode& x, int k) { r.p->SwitchCmd[k] = static_cast<BYTE>(x.Int()); }, i);
        add(zplatform::base::WideToUtf8(Names().motorCmd[i].str()),
            [](Reader& r, const FieldNode& x, int k) { r.p->MotorCmd[k] = static_cast<BYTE>(x.Int()); }, i);
        // Slot and part share one number: slot 2, part 3 is stored as 2 * 5 + 3 = 13, and the
        // setter gets them back as 13 / 5 = 2 and 13 % 5 = 3.
        for (int k = 0; k < 5; ++k)
          add(zplatform::base::WideToUtf8(Names().rating[i][k].str()),
              [](Reader& r, const FieldNode& x, int a) { r.Rating(x, a / 5, a % 5); }, i * 5 + k);
      }
      // Runs after the last add, because the slots point into the vector and a growing vector
      // moves its elements.
      for (const FieldSetter& f : setters) {
        // Must probe exactly as Find does, or a name that collided would not be found again.
        size_t i = Slot(f.name);
        while (slots[i]) i = (i + 1) & (kSlots - 1);
        slots[i] = &f;
      }
    }
  };
};

// An element with an unknown name has no setter and is passed over; its content is not kept, so a
// later save writes the list without it.
void Reader::Field(const FieldNode& x) {
  if (x.setter) x.setter->set(*this, x, x.setter->arg);
}

// A document's nodes as UTF-8 from the reader's own parser: one call per node, no widening.
class NarrowWalk {
 public:
  explicit NarrowWalk(zplatform::xml::NarrowNodes* nodes) : nodes_(nodes) {}
  HRESULT Next() { return nodes_->Next(); }
  XmlNodeType Type() const { return nodes_->Current().type; }
  unsigned Depth() const { return nodes_->Current().depth; }
  bool Empty() const { return nodes_->Current().empty; }
  std::string_view Name() const { return nodes_->Current().name; }
  // scratch_ is lent to the calls that fetch values, so the text has to be copied before the next
  // one.
  std::string_view Value() { return nodes_->Value(&scratch_); }
  void Attributes(FieldNode* field) {
    const int count = nodes_->AttributeCount();
    for (int i = 0; i < count; ++i) {
      // The entry may hold an earlier field's texts; both halves are assigned anew.
      auto& [n, v] = FieldNode::Next(&field->attributes, &field->attributeCount);
      n.assign(nodes_->AttributeName(i));
      v.assign(nodes_->AttributeValue(i, &scratch_));
    }
  }

 private:
  zplatform::xml::NarrowNodes* nodes_;
  std::string scratch_;
};

// The same through the reader's wide calls, for a document libxml2 reads.
class WideWalk {
 public:
  // Offers the same calls as NarrowWalk, so that ReadPrograms can be compiled for either. Next
  // stores type, depth and name, so later questions do not depend on where the reader stands.
  explicit WideWalk(IXmlReader* reader) : reader_(reader) {}
  HRESULT Next() {
    const HRESULT hr = reader_->Read(&type_);
    depth_ = 0;
    reader_->GetDepth(&depth_);
    // Asked here, while the reader is on the element itself and not yet on one of its attributes.
    empty_ = type_ == XmlNodeType_Element && reader_->IsEmptyElement() != FALSE;
    name_.clear();
    if (type_ == XmlNodeType_Element) name_ = Narrowed(&IXmlReader::GetLocalName);
    return hr;
  }
  XmlNodeType Type() const { return type_; }
  unsigned Depth() const { return depth_; }
  bool Empty() const { return empty_; }
  std::string_view Name() const { return name_; }
  std::string_view Value() {
    value_ = Narrowed(&IXmlReader::GetValue);
    return value_;
  }
  void Attributes(FieldNode* field) {
    for (HRESULT hr = reader_->MoveToFirstAttribute(); hr == S_OK; hr = reader_->MoveToNextAttribute()) {
      auto& [n, v] = FieldNode::Next(&field->attributes, &field->attributeCount);
      n = Narrowed(&IXmlReader::GetLocalName);
      v = Narrowed(&IXmlReader::GetValue);
    }
    // Puts the reader back on the element that owns the attributes before the walk goes on.
    reader_->MoveToElement();
  }

 private:
  std::string Narrowed(HRESULT (IXmlReader::*get)(LPCWSTR*, UINT*)) {
    // These starting values turn a getter that sets nothing into an empty text.
    LPCWSTR text = L"";
    UINT length = 0;
    (reader_->*get)(&text, &length);
    return zplatform::base::WideToUtf8(std::wstring_view(text, length));
  }

  IXmlReader* reader_;
  XmlNodeType type_ = XmlNodeType_None;
  UINT depth_ = 0;
  bool empty_ = false;
  std::string name_, value_;
};

// A list document read node by node, so that no tree of a satellite list's hundred thousand
// elements is ever built: root "programs" (depth 0), "program" records (1), their fields (2) and
// the fields' own elements (3). False when the input is no document or the root is another.
template <typename Walk>
bool ReadPrograms(Walk& walk, std::vector<std::pair<CString, CString>>* rootAttributes,
                  std::vector<std::unique_ptr<BaseProgramInfo>>* programs, bool* wrongRoot) {
  // The record being built. It is null between programmes, which is what endField and endProgram
  // test.
  std::unique_ptr<BaseProgramInfo> program;
  Reader fields;
  // One node serves all fields in turn, so its strings are allocated once and then reused.
  FieldNode field;
  bool inField = false, inChild = false, sawRoot = false;
  const auto endField = [&] {
    if (program) fields.Field(field);
    inField = false;
  };
  const auto endProgram = [&] {
    // Finish has to come before Start, which clears the rating slots that Finish copies.
    if (program) programs->push_back(fields.Finish(std::move(program)));
    fields.Start(nullptr);
  };
  HRESULT hr;
  while ((hr = walk.Next()) == S_OK) {
    const XmlNodeType type = walk.Type();
    const unsigned depth = walk.Depth();
    if (type == XmlNodeType_Element) {
      const std::string_view name = walk.Name();
      const bool empty = walk.Empty();
      if (depth == 0) {
        // Also refuses a second element at depth 0. The name must match exactly, case included.
        if (sawRoot || name != "programs") {
          *wrongRoot = true;
          return false;
        }
        sawRoot = true;
        FieldNode root;
        walk.Attributes(&root);
        for (size_t i = 0; i < root.attributeCount; ++i)
          rootAttributes->emplace_back(Widened(root.attributes[i].first), Widened(root.attributes[i].second));
      } else if (depth == 1) {
        program = std::make_unique<BaseProgramInfo>();
        fields.Start(program.get());
        // An empty element has no end element, so it is completed here; the same holds for fields
        // below.
        if (empty) endProgram();
      } else if (depth == 2) {
        // A field with an unknown name is started too, with a null setter, so its text and
        // children are gathered and then ignored.
        field.Start(FieldSetter::Find(name));
        walk.Attributes(&field);
        inField = true;
        if (empty) endField();
      } else if (depth == 3 && inField) {
        auto& [n, v] = FieldNode::Next(&field.children, &field.childCount);
        n.assign(name);
        // The entry may still hold an earlier child's text, and the text nodes below are appended
        // to it.
        v.clear();
        // An empty child has no end element to reset the flag, so it is not entered at all.
        inChild = !empty;
      }
    } else if (type == XmlNodeType_Text || type == XmlNodeType_CDATA) {  // whitespace alone is no value
      // Text directly in the root or in a programme belongs to no field.
      if (!inField) continue;
      const std::string_view value = walk.Value();
      // Appended, because one value may arrive in pieces: text "12" followed by a CDATA section
      // "3" gives "123". A child's text is added to the field's text as well as to the child.
      field.text.append(value);
      if (inChild) field.children[field.childCount - 1].second.append(value);
    } else if (type == XmlNodeType_EndElement) {
      // An end element is matched to its start by depth alone.
      if (depth == 3) {
        inChild = false;
      } else if (depth == 2 && inField) {
        endField();
      } else if (depth == 1) {
        endProgram();
      }
    }
  }
  // S_FALSE is the normal end of the input. Reaching it without any element counts as a wrong
  // root, while a parse error leaves the flag false, so ReadFrom logs a different message.
  if (!sawRoot) *wrongRoot = hr == S_FALSE;
  // A document that breaks off half-way gives false even if records were already read; ReadFrom
  // then drops them.
  return hr == S_FALSE && sawRoot;
}

// The list file deciphered as the reader pulls it, a few blocks at a time: a satellite list
// never lies whole in memory, plain or enciphered.
class DecipheredFile : public zplatform::com::CUnknownImpl<ISequentialStream> {
 public:
  // Null when the file cannot be opened or the key is unusable.
  static CComPtr<ISequentialStream> Open(const CString& path, const wchar_t* key) {
    // Other readers may open the file meanwhile, but nobody may open it for writing.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    CComPtr<ISequentialStream> stream;
    auto* self = new DecipheredFile(file);
    if (self->cipher_.Init(key, false) == 1) stream = self;
    // Gives up the reference from new. If the key was accepted, stream holds another and the
    // object lives on; if not, this call deletes it and closes the file.
    self->Release();
    return stream;
  }
  HRESULT Read(void* pv, ULONG cb, ULONG* read) override {
    ULONG given = 0;
    while (given < cb) {
      // Refills only when the buffer is used up. A request for 1000 bytes with 300 left copies
      // 300, fills the buffer again and goes on with the other 700.
      if (at_ == buffer_.size() && !Fill()) return E_FAIL;
      if (at_ == buffer_.size()) break;  // the end of the file
      const size_t n = std::min<size_t>(cb - given, buffer_.size() - at_);
      std::memcpy(static_cast<char*>(pv) + given, buffer_.data() + at_, n);
      at_ += n;
      given += static_cast<ULONG>(n);
    }
    if (read) *read = given;
    // A short read happens only at the end of the file, and S_FALSE reports it.
    return given == cb ? S_OK : S_FALSE;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  // The object owns the handle from here on and closes it in its destructor.
  explicit DecipheredFile(HANDLE file) : file_(file) {}
  ~DecipheredFile() override { CloseHandle(file_); }

  // The next whole blocks of the file (the cipher chains within each), deciphered; false when
  // the file cannot be read. An empty buffer after it is the end of the file.
  bool Fill() {
    buffer_.resize(kPiece);
    size_t got = 0;
    // ReadFile may deliver less than asked, so the loop goes on until the piece is full or zero
    // bytes mark the end. A short piece in mid-file would make the next one start inside a block.
    while (got < kPiece) {
      DWORD n = 0;
      if (!ReadFile(file_, buffer_.data() + got, static_cast<DWORD>(kPiece - got), &n, nullptr)) return false;
      if (n == 0) break;
      got += n;
    }
    buffer_.resize(got);
    // Deciphers in place. Each call must start on a block boundary, which holds because every
    // earlier piece was full.
    cipher_.Transform(buffer_.data(), got);
    at_ = 0;
    return true;
  }

  // A whole multiple of the cipher's block, so no block is split between two fills.
  static constexpr size_t kPiece = 256 * FileCipher::kBlockBytes;
  HANDLE file_;
  FileCipher cipher_;
  std::string buffer_;
  size_t at_ = 0;
};

// --- writing one record ---

void WriteSettings(XmlDocument& doc, IXMLDOMElement* program, const wchar_t* tag, const DeviceVideoSettings& s) {
  CComPtr<IXMLDOMElement> e;
  // Attach takes over the reference that CreateElement returns, without adding one.
  e.Attach(doc.CreateElement(tag));
  if (!e) return;
  doc.SetAttribute(e.p, L"devicename", s.devicename);
  const std::pair<const wchar_t*, int> values[] = {{L"brightness", s.brightness}, {L"contrast", s.contrast},
                                                   {L"hue", s.hue}, {L"saturation", s.saturation},
                                                   {L"sharpness", s.sharpness}, {L"NREnabled", s.NREnabled}};
  // These become the field's own elements, at the depth where ReadPrograms gathers children;
  // Reader::Settings looks them up by these names.
  for (const auto& [name, v] : values) doc.AddChildElement(e.p, name, Num(v), 3);
  doc.AppendChild(program, e.p, 2);
}

// Writes one record as a "program" element below the root. The names must match those in the
// FieldSetter table, as a name missing there is ignored on the next read. Some values are left out
// when they equal a fixed number; on reading, such a member keeps the initial value
// BaseProgramInfo gives it.
void WriteProgram(XmlDocument& doc, const BaseProgramInfo& p) {
  CComPtr<IXMLDOMElement> e;
  e.Attach(doc.CreateElement(L"program"));
  if (!e) return;
  doc.AppendChild(doc.GetRoot(), e.p, 1);
  IXMLDOMElement* el = e.p;
  auto text = [&](const wchar_t* name, const CString& v) { doc.AddChildElement(el, name, v, 2); };
  auto num = [&](const wchar_t* name, int v) { text(name, Num(v)); };
  // For members where 0 need not be stored. The members written with num appear even when they are
  // 0.
  auto nonzero = [&](const wchar_t* name, int v) { if (v != 0) num(name, v); };
  num(L"enable", p.enable);
  num(L"uid", p.uid);
  text(L"ch", p.ch);
  text(L"OrgChNo", p.OrgChNo);
  // Here -1 is the value left out, so a 0 is written and stays distinct from it; MinorCh and
  // Modulation follow the same rule.
  if (p.MajorCh != -1) num(L"MajorCh", p.MajorCh);
  if (p.MinorCh != -1) num(L"MinorCh", p.MinorCh);
  nonzero(L"RFCh", p.RFCh);
  nonzero(L"LnbLow", p.LnbLow);
  nonzero(L"LnbHigh", p.LnbHigh);
  nonzero(L"LnbSwitch", p.LnbSwitch);
  nonzero(L"SymbolRate", p.SymbolRate);
  nonzero(L"Polarisation", p.Polarisation);
  nonzero(L"Input", p.Input);
  num(L"SwitchInput", p.SwitchInput);
  nonzero(L"LNBTone", p.LNBTone);
  if (!p.SatelliteName.IsEmpty()) text(L"SatelliteName", p.SatelliteName);
  nonzero(L"SwitchCmdRID", p.SwitchCmdRID);
  nonzero(L"SwitchCmdLen", p.SwitchCmdLen);
  // All eight bytes are written, zeros included, whatever SwitchCmdLen says; the motor bytes
  // likewise.
  for (int i = 0; i < 8; ++i) num(Names().switchCmd[i], p.SwitchCmd[i]);
  nonzero(L"MotorCmdRID", p.MotorCmdRID);
  nonzero(L"MotorCmdLen", p.MotorCmdLen);
  for (int i = 0; i < 8; ++i) num(Names().motorCmd[i], p.MotorCmd[i]);
  if (p.Modulation != -1) num(L"Modulation", p.Modulation);
  text(L"username", p.username);
  num(L"selectvideo", p.selectvideo);
  num(L"selectaudio", p.selectaudio);
  num(L"selectservice", p.selectservice);
  num(L"servicetype", p.servicetype);
  num(L"networkid", p.networkid);
  num(L"tstreamid", p.tstreamid);
  num(L"pmtid", p.pmtid);
  num(L"pcrid", p.pcrid);
  num(L"serviceid", p.serviceid);
  num(L"isscramble", p.isscramble);
  num(L"overscan", p.overscan);
  text(L"provider", p.provider);
  text(L"programname", p.programname);
  num(L"videostandard", p.videostandard);
  {
    CComPtr<IXMLDOMElement> f;
  // Built by hand instead of with num, because the element also carries two attributes.
  f.Attach(doc.CreateTextElement(L"frequency", Num(p.frequency.frequency)));
    if (f) {
      doc.SetAttribute(f.p, L"offset", Num(p.frequency.offset));
      doc.SetAttribute(f.p, L"bandwidth", Num(p.frequency.bandwidth));
      doc.AppendChild(el, f.p, 2);
    }
  }
  num(L"audiomode", p.audiomode);
  num(L"videotype", p.videotype);
  num(L"audiotype", p.audiotype);
  num(L"casystemid", p.casystemid);
  for (const auto& s : p.overlaySettings) WriteSettings(doc, el, L"device", s);
  for (const auto& s : p.rendererSettings) WriteSettings(doc, el, L"devicevmr", s);
  // There are names for eight slots only, so further ratings are not written.
  size_t ratings = std::min<size_t>(p.ratings.size(), 8);
  for (size_t i = 0; i < ratings; ++i) {
    const ProgramRatingEntry& r = p.ratings[i];
    const auto& n = Names().rating[i];
    num(n[0], r.region);
    // The sizes here and below are the same ones Reader::Rating passes to SetText and must change
    // together with them.
    text(n[1], ProgramRatingEntry::GetText(r.RegionName, 35));
    text(n[2], ProgramRatingEntry::GetText(r.AbbrevRating, 11));
    text(n[3], ProgramRatingEntry::GetText(r.Rating, 153));
    text(n[4], ProgramRatingEntry::GetText(r.RatingDesc, 19));
  }
}

CString NewListPath() {
  time_t now = std::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  wchar_t stamp[32];
  // Hour, minute, day, year, month and second, in that order: 14 digits, which fit the 32
  // characters with the terminator.
  std::wcsftime(stamp, 32, L"%H%M%d%Y%m%S", &local);
  CString base = GetMyDocumentsFolder() + L"/ZantiTV/PI_" + stamp;
  // If this file exists, "_1", "_2" and so on are tried before the extension until a name is free.
  CString path = base + L".xml";
  // Two lists made within one second must not share a file.
  for (int n = 1; PathFileExistsW(path); ++n)
    path.Format(L"%s_%d.xml", base.GetString(), n);
  return path;
}

}  // namespace

// Only remembers the path; the file is not opened before Load and need not exist.
ProgramInfos::ProgramInfos(const CString& path) : m_pLogger(ZANTITV::LOG::GetLogger(L"ProgramInfos")), m_Path(path) {
  ZANTITV::LOG::Logger::Debug(m_pLogger, L"Load an program list file frome : %s", m_Path.GetString());
}

// Starts out modified, so a new list is written by its destructor even if no record was ever
// added.
ProgramInfos::ProgramInfos()
    : m_pLogger(ZANTITV::LOG::GetLogger(L"ProgramInfos")), m_Path(NewListPath()), m_bModified(1) {
  ZANTITV::LOG::Logger::Debug(m_pLogger, L"Generate New ProgramInfos(%s)", m_Path.GetString());
}

ProgramInfos::~ProgramInfos() {
  // Saving has to come before the records are cleared, since Save writes them.
  if (IsModified()) {
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"Someone update the programinfos data");
    Save();
  }
  m_Programs.clear();
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// Reads XML that is already plain and in memory; unlike Load it deciphers nothing. Both end in
// ReadFrom.
int ProgramInfos::ReadDocument(const std::string& bytes) {
  CComPtr<IXmlReader> reader;
  if (FAILED(CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr)) ||
      reader->SetInputBytes(bytes.data(), bytes.size()) != S_OK)
    return 0;
  return ReadFrom(reader);
}

int ProgramInfos::ReadFrom(IXmlReader* reader) {
  // Everything is gathered in local variables first, so a read that fails leaves the list's
  // attributes and records as they were.
  std::vector<std::pair<CString, CString>> attributes;
  std::vector<std::unique_ptr<BaseProgramInfo>> programs;
  bool wrongRoot = false;
  bool read;
  // Null means that the reader has no narrow nodes to offer; the wide calls then do the same work
  // with a conversion for each text.
  if (zplatform::xml::NarrowNodes* nodes = zplatform::xml::NarrowNodesOf(reader)) {
    NarrowWalk walk(nodes);
    read = ReadPrograms(walk, &attributes, &programs, &wrongRoot);
  } else {
    WideWalk walk(reader);
    read = ReadPrograms(walk, &attributes, &programs, &wrongRoot);
  }
  if (!read) {
    if (wrongRoot) ZANTITV::LOG::Logger::Error(m_pLogger, L"XML ROOT (%s) Not Found", L"programs");
    else ZANTITV::LOG::Logger::Error(m_pLogger, L"Open XML ERROR : %s", m_Path.GetString());
    return 0;
  }
  const std::pair<const wchar_t*, CString*> named[] = {
      {L"name", &name}, {L"user", &user}, {L"device", &device}, {L"type", &type}, {L"subtype", &subtype},
      {L"country", &country}, {L"region", &region}, {L"tvout", &tvout}, {L"join", &join}};
  for (const auto& [key, target] : named) {
    // Emptied first, so an attribute missing from the file does not keep the value of an earlier
    // read.
    target->Empty();
    for (const auto& [n, v] : attributes)
      if (n == key) {
        *target = v;
        break;
      }
  }
  // New records join those already present: reading a second document into a list of 3 with 2 more
  // gives 5.
  if (m_Programs.empty()) {
    m_Programs = std::move(programs);
  } else {
    m_Programs.reserve(m_Programs.size() + programs.size());
    for (auto& p : programs) m_Programs.push_back(std::move(p));
  }
  m_bModified = 0;
  // Find by uid searches by halves and needs this order.
  SortByUid();
  return 1;
}

// Connects the deciphering stream to an XML reader, so records are built while the file is still
// being read. A file that cannot be opened, an unusable key or a document that does not parse
// gives 0.
int ProgramInfos::Load() {
  CComPtr<ISequentialStream> file = DecipheredFile::Open(m_Path, GetListFileKey());
  CComPtr<IXmlReader> reader;
  if (!file || FAILED(CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr)) ||
      reader->SetInput(file) != S_OK) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"Open XML ERROR : %s", m_Path.GetString());
    return 0;
  }
  return ReadFrom(reader);
}

bool ProgramInfos::BuildDocument(std::string* bytes) {
  XmlDocument doc;
  if (!doc.Create(L"programs")) return false;
  IXMLDOMElement* root = doc.GetRoot();
  // The same nine names as in ReadFrom; one added here must be added there too. Empty values are
  // handed on like the others.
  const std::pair<const wchar_t*, const CString*> attrs[] = {
      {L"name", &name}, {L"user", &user}, {L"device", &device}, {L"type", &type}, {L"subtype", &subtype},
      {L"country", &country}, {L"region", &region}, {L"tvout", &tvout}, {L"join", &join}};
  for (const auto& [n, v] : attrs) doc.SetAttribute(root, n, *v);
  for (const auto& p : m_Programs) WriteProgram(doc, *p);
  return doc.SaveBytes(bytes);
}

int ProgramInfos::Save() {
  // An unchanged list counts as saved and its file is not touched.
  if (!IsModified()) return 1;
  std::string bytes;  // enciphered in place: no second copy of a large list
  // The steps run in this order and the first failure stops the rest, so the old file is replaced
  // only once the new bytes are complete. After a failure the flags stay set and a later Save
  // tries again.
  if (!BuildDocument(&bytes) || ScrambleBytes(bytes, &bytes, GetListFileKey()) != 1 ||
      !ReplaceFileAtomically(m_Path, bytes)) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"Saving program list xml file to %s failed", m_Path.GetString());
    return 0;
  }
  ClearModified();
  ZANTITV::LOG::Logger::Debug(m_pLogger, L"Saving program list xml file to %s ok!!", m_Path.GetString());
  return 1;
}

// Changes are noted in two places: m_bModified for the list and its membership, and a flag in each
// record. Either is enough for a save, so code that resets one must reset both, as ClearModified
// does.
int ProgramInfos::IsModified() const {
  if (m_bModified) {
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"program informations updated is true");
    return 1;
  }
  for (size_t i = 0; i < m_Programs.size(); ++i) {
    if (m_Programs[i]->modified) {
      ZANTITV::LOG::Logger::Debug(m_pLogger, L"baseprograminfo at %d be updated true", static_cast<int>(i));
      return 1;
    }
  }
  return 0;
}

void ProgramInfos::ClearModified() {
  m_bModified = 0;
  for (auto& p : m_Programs) p->modified = 0;
}

void ProgramInfos::DeleteListFile() {
  // Comes with the deletion because the destructor saves a modified list and would write the file
  // anew.
  ClearModified();
  DeleteFileIfPresent(m_Path);
}

// Takes ownership of the record and puts it at the end, whatever its uid. Null is ignored and does
// not mark the list.
void ProgramInfos::AddProgram(BaseProgramInfo* record) {
  if (!record) return;
  m_Programs.emplace_back(record);
  m_bModified = 1;
}

void ProgramInfos::InsertProgram(int index, BaseProgramInfo* record) {
  if (!record) return;
  // An index out of range is moved to the nearest end: in a list of 5, -3 becomes 0 and 9 becomes
  // 5, which appends.
  size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), m_Programs.size());
  m_Programs.emplace(m_Programs.begin() + static_cast<std::ptrdiff_t>(at), record);
  m_bModified = 1;
}

// Deletes the record as well, so pointers to it end here. An index out of range changes nothing
// and does not mark the list.
void ProgramInfos::RemoveProgram(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_Programs.erase(m_Programs.begin() + index);
  m_bModified = 1;
}

void ProgramInfos::RemoveProgramPtr(BaseProgramInfo* record) {
  // Looks for this very object; another record with the same uid is not touched.
  auto it = std::find_if(m_Programs.begin(), m_Programs.end(), [record](const auto& p) { return p.get() == record; });
  if (it == m_Programs.end()) return;
  m_Programs.erase(it);
  m_bModified = 1;
}

void ProgramInfos::RemoveAll() {
  m_Programs.clear();
  m_bModified = 1;
}

void ProgramInfos::SortByUid() {
  // Stable, so records with equal uids keep their order, and with it the one that Find and
  // FindNext meet first.
  std::stable_sort(m_Programs.begin(), m_Programs.end(), [](const auto& a, const auto& b) { return a->uid < b->uid; });
}

int ProgramInfos::GetCountryCode() const { return StringToInt(country); }

// The test shared by FirstEligible and FindNext. Only the value 1 of isscramble counts as
// scrambled, and a kind other than 1 or 2 accepts each service type.
bool ProgramInfos::Eligible(const BaseProgramInfo& p, int includeScrambled, int kind) const {
  if (!p.enable) return false;
  if (!includeScrambled && p.isscramble == 1) return false;
  if (kind == 1) return IsTv(p.servicetype);
  if (kind == 2) return IsRadio(p.servicetype);
  return true;
}

BaseProgramInfo* ProgramInfos::Find(const CString& channel, int kind, int includeScrambled) {
  for (const auto& p : m_Programs) {
    if (p->ch != channel || !p->enable) continue;
    // The first enabled record of the channel that is scrambled ends the search, whereas one of
    // the wrong kind is passed over: with a radio and then a TV record on channel "5", kind 1
    // returns the second.
    if (!includeScrambled && p->isscramble == 1) throw std::invalid_argument(kNotFound);
    if (kind == 0 || (kind == 1 && IsTv(p->servicetype)) || (kind == 2 && IsRadio(p->servicetype))) return p.get();
  }
  throw std::invalid_argument(kNotFound);
}

BaseProgramInfo* ProgramInfos::Find(int uid, int includeScrambled) {
  // A search by halves that depends on ascending uids. With equal uids it stops at the first, and
  // the checks below judge that record alone.
  auto it =
      std::lower_bound(m_Programs.begin(), m_Programs.end(), uid, [](const auto& p, int key) { return p->uid < key; });
  if (it == m_Programs.end() || (*it)->uid != uid) throw std::invalid_argument(kNotFound);
  if (!(*it)->enable) throw std::invalid_argument(kDisabled);
  if (!includeScrambled && (*it)->isscramble == 1) throw std::invalid_argument(kNotFound);
  return it->get();
}

BaseProgramInfo* ProgramInfos::Find(int frequency, int serviceId, int includeScrambled) {
  for (const auto& p : m_Programs) {
    // Both numbers must match. The first record where they do decides the outcome, by being
    // returned or by an exception.
    if (p->GetFrequency(1) != frequency || p->serviceid != serviceId) continue;
    if (!p->enable) throw std::invalid_argument(kDisabled);
    if (!includeScrambled && p->isscramble == 1) throw std::invalid_argument(kNotFound);
    return p.get();
  }
  throw std::invalid_argument(kNotFound);
}

BaseProgramInfo* ProgramInfos::FirstEligible(int includeScrambled, int kind) {
  for (const auto& p : m_Programs)
    if (Eligible(*p, includeScrambled, kind)) return p.get();
  throw std::invalid_argument(kNoProgram);
}

// Steps from the record with this uid to the next eligible one, forwards or backwards, going round
// the end of the list. It works on positions, so the order of the records is the order of
// stepping.
BaseProgramInfo* ProgramInfos::FindNext(int forward, int uid, int includeScrambled, int kind) {
  const int n = GetCount();
  int s = -1;
  for (int i = 0; i < n; ++i)
    if (m_Programs[static_cast<size_t>(i)]->uid == uid) { s = i; break; }
  // An unknown uid starts from the top instead of failing.
  if (s < 0) return FirstEligible(includeScrambled, kind);
  if (forward) {
    // With 4 records and s = 2 the order is 3, 0, 1, and coming back to 2 ends the loop.
    for (int i = s + 1;; ++i) {
      if (i == n) {
        // Forward stepping from the first record does not wrap: intended.
        if (s == 0) throw std::invalid_argument(kNoProgram);
        i = 0;
      }
      if (i == s) break;
      if (Eligible(*m_Programs[static_cast<size_t>(i)], includeScrambled, kind))
        return m_Programs[static_cast<size_t>(i)].get();
    }
  } else {
    // With 4 records and s = 1 the order is 0, 3, 2. From s = 0 the first step already wraps to
    // the last record.
    for (int i = s - 1;; --i) {
      if (i < 0) i = n - 1;
      if (i == s) break;
      if (Eligible(*m_Programs[static_cast<size_t>(i)], includeScrambled, kind))
        return m_Programs[static_cast<size_t>(i)].get();
    }
  }
  // All other records were found ineligible on the way round, so this returns the starting record
  // itself or throws.
  return FirstEligible(includeScrambled, kind);
}

}  // namespace ZANTITV::PROGRAM
