// Archive_test.cpp: the archive's byte layouts (golden bytes), object references, and what a
// damaged or cut-short archive does.
#include "platform/base/Archive.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/List.h"
#include "platform/base/testing/HexBytes.h"

using zplatform::base::testing::FromHex;
using zplatform::base::testing::ToHex;

namespace {

// Constructors raise this and the destructor lowers it, so a test can tell that an object the
// archive made was also deleted. Tests that check it rely on earlier tests deleting every sample
// they read.
int g_liveSamples = 0;

// A serialisable record of the shape the record files use: a text and a 32-bit value.
class CSample : public CObject {
  DECLARE_SERIAL(CSample)
 public:
  // Reading needs this constructor: the archive makes the object by class name first and then
  // calls Serialize to fill it. It counts too, so an object whose reading fails halfway shows up
  // in g_liveSamples.
  CSample() { ++g_liveSamples; }
  CSample(LPCTSTR text, int value) : m_text(text), m_value(value) { ++g_liveSamples; }
  ~CSample() override { --g_liveSamples; }
  // Both branches must keep the same order, text and then value, because the format holds no field
  // names. The golden bytes below depend on that order as well.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_text << m_value;
    } else {
      ar >> m_text >> m_value;
    }
  }
  CString m_text;
  int m_value = 0;
};
// The class name and schema 1 are part of the stored bytes. Renaming the class or raising the
// schema breaks the hex strings in the tests below.
IMPLEMENT_SERIAL(CSample, CObject, 1)

class COther : public CObject {
  DECLARE_SERIAL(COther)
};
// COther has no Serialize of its own and stores no fields, so in the tests below its objects
// appear as tags alone.
IMPLEMENT_SERIAL(COther, CObject, 3)

// Reads schema 1 and 2: the second adds a value.
class CVersioned : public CObject {
  DECLARE_SERIAL(CVersioned)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_a << m_b;
      return;
    }
    // The schema is answered once and then becomes (UINT)-1, so it is kept in a member. A second
    // call in place of m_schemaSeen would pass the >= 2 test even for schema 1 data.
    m_schemaSeen = ar.GetObjectSchema();
    ar >> m_a;
    if (m_schemaSeen >= 2) ar >> m_b;
  }
  int m_a = 0, m_b = 0;
  UINT m_schemaSeen = 0;
};
// VERSIONABLE_SCHEMA lets a stored schema other than 2 reach Serialize. Without it, schema 1 data
// would end in badSchema, as CSample's "wrong schema" row does.
IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 2)

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    // The bytes sit in the archive's buffer until Close writes them out, so this must come before
    // the file's length and contents are taken.
    ar.Close();
  }
  // Writing leaves the position at the end of the file, where Read would get nothing.
  file.SeekToBegin();
  std::vector<BYTE> out(static_cast<size_t>(file.GetLength()));
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// The archive exception's cause, or -1 when reading went through.
int LoadCause(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    read(ar);
  } catch (CArchiveException* e) {
    // The cause is copied out first, since Delete may free the exception.
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  // Only archive exceptions are turned into a cause. An exception of another type leaves this
  // function and fails the calling test.
  return -1;
}

}  // namespace

TEST(CArchiveValues, LayoutsAreLittleEndianWithClassLibrarySizes) {
  struct Row {
    std::function<void(CArchive&)> write;
    const char* hex;
  } rows[] = {
      {[](CArchive& ar) { ar << static_cast<BYTE>(0xAB); }, "AB"},
      {[](CArchive& ar) { ar << static_cast<WORD>(0x1234); }, "34 12"},
      {[](CArchive& ar) { ar << static_cast<short>(-2); }, "FE FF"},
      {[](CArchive& ar) { ar << 'A'; }, "41"},
      {[](CArchive& ar) { ar << true << false; }, "01 00"},
      {[](CArchive& ar) { ar << -1 << static_cast<LONG>(2); }, "FF FF FF FF 02 00 00 00"},
      {[](CArchive& ar) { ar << static_cast<DWORD>(0x80000000u); }, "00 00 00 80"},
      {[](CArchive& ar) { ar << 1.0f; }, "00 00 80 3F"},
      {[](CArchive& ar) { ar << 1.0; }, "00 00 00 00 00 00 F0 3F"},
      {[](CArchive& ar) { ar << static_cast<LONGLONG>(-2); }, "FE FF FF FF FF FF FF FF"},
      {[](CArchive& ar) { ar << static_cast<ULONGLONG>(0x0102030405060708ull); }, "08 07 06 05 04 03 02 01"},
  };
  for (const Row& row : rows) EXPECT_EQ(ToHex(Store(row.write)), row.hex);
}

TEST(CArchiveValues, ReadBackWhatWasStored) {
  auto bytes = Store([](CArchive& ar) {
    // Values are packed with no padding or type marks: 1 + 2 + 1 + 4 + 8 + 8 + 1 = 25 bytes. The
    // reader must therefore use the same types in the same order.
    ar << static_cast<BYTE>(7) << static_cast<WORD>(0xBEEF) << true << -5 << 2.5 << static_cast<LONGLONG>(1) << 'z';
  });
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  BYTE b = 0;
  WORD w = 0;
  bool flag = false;
  int i = 0;
  double d = 0;
  LONGLONG ll = 0;
  char c = 0;
  ar >> b >> w >> flag >> i >> d >> ll >> c;
  EXPECT_EQ(b, 7);
  EXPECT_EQ(w, 0xBEEF);
  EXPECT_TRUE(flag);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(ll, 1);
  EXPECT_EQ(c, 'z');
}

TEST(CArchiveStrings, WideStringsCarryTheUnicodeMarkAndLengthForms) {
  struct Row {
    CString text;
    const char* prefixHex;  // mark and length; the UTF-16LE units follow
  } rows[] = {
      {L"", "FF FE FF 00"},
      {L"AB", "FF FE FF 02"},
      {CString(L'x', 254), "FF FE FF FE"},
      {CString(L'x', 255), "FF FE FF FF FF 00"},
      {CString(L'x', 0xFFFD), "FF FE FF FF FD FF"},
      {CString(L'x', 0xFFFE), "FF FE FF FF FF FF FE FF 00 00"},
  };
  // The rows sit on both sides of each change of form. Length 254 fits the single byte, while 255
  // is the escape and needs a WORD. The WORD form stops at 0xFFFD because FF followed by FE FF
  // would look the same as the Unicode mark.
  for (const Row& row : rows) {
    auto bytes = Store([&](CArchive& ar) { ar << row.text; });
    auto prefix = FromHex(row.prefixHex);
    // Two bytes per character holds because these texts have no surrogate pairs. The check is an
    // ASSERT because the next line reads prefix.size() bytes from the result.
    ASSERT_EQ(bytes.size(), prefix.size() + 2 * static_cast<size_t>(row.text.GetLength())) << row.prefixHex;
    EXPECT_EQ(ToHex(bytes.data(), prefix.size()), ToHex(prefix));
    // Starting from other text makes the empty row meaningful: reading a zero length must clear
    // the string, not leave it alone.
    CString back = L"poison";
    EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> back; }), -1);
    EXPECT_EQ(back, row.text);
  }
  EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << CString(L"AB"); })), "FF FE FF 02 41 00 42 00");
}

TEST(CArchiveStrings, CharactersOutsideTheBmpBecomeSurrogatePairs) {
  CString text;
  // wchar_t holds the whole code point here, but the archive stores UTF-16. 0x1F600 - 0x10000 =
  // 0xF600; its upper ten bits 0x3D give D83D and its lower ten bits 0x200 give DE00. The stored
  // length is 3 units for 2 characters.
  text.AppendChar(static_cast<wchar_t>(0x1F600));
  text.AppendChar(L'\u00E9');
  auto bytes = Store([&](CArchive& ar) { ar << text; });
  EXPECT_EQ(ToHex(bytes), "FF FE FF 03 3D D8 00 DE E9 00");
  CString back;
  EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> back; }), -1);
  EXPECT_EQ(back, text);
}

TEST(CArchiveStrings, NarrowStringsHaveNoMarkAndConvertOnRead) {
  EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << CStringA("ab"); })), "02 61 62");
  // 300 is 0x012C, so the length is the escape FF and the WORD 2C 01. Eight characters of hex text
  // cover just those three bytes.
  EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << CStringA(std::string(300, 'q')); })).substr(0, 8), "FF 2C 01");
  // 8-bit text is UTF-8 here: "é" is C3 A9.
  CString wide;
  EXPECT_EQ(LoadCause(FromHex("02 C3 A9"), [&](CArchive& ar) { ar >> wide; }), -1);
  EXPECT_EQ(wide, L"\u00E9");
  CStringA narrow;
  // The mark makes the length count UTF-16 units: one unit, E9 00, becomes two UTF-8 bytes in the
  // narrow string.
  EXPECT_EQ(LoadCause(FromHex("FF FE FF 01 E9 00"), [&](CArchive& ar) { ar >> narrow; }), -1);
  EXPECT_EQ(narrow, "\xC3\xA9");
}

TEST(CArchiveCounts, UseTheShortAndEscapedForms) {
  struct Row {
    DWORD_PTR count;
    const char* hex;
  } rows[] = {
      {0, "00 00"},
      {0xFFFE, "FE FF"},
      {0xFFFF, "FF FF FF FF 00 00"},
      {0x12345678, "FF FF 78 56 34 12"},
      {0xFFFFFFFFull, "FF FF FF FF FF FF FF FF FF FF 00 00 00 00"},
  };
  // 0xFFFF and 0xFFFFFFFF are escapes and cannot stand for themselves, so each moves to the next
  // wider form. The last row takes 2 + 4 + 8 = 14 bytes.
  for (const Row& row : rows) {
    auto bytes = Store([&](CArchive& ar) { ar.WriteCount(row.count); });
    EXPECT_EQ(ToHex(bytes), row.hex);
    // No row has the count 1, so a read that left this variable untouched would be noticed.
    DWORD_PTR back = 1;
    EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { back = ar.ReadCount(); }), -1);
    EXPECT_EQ(back, row.count);
  }
}

TEST(CArchiveTime, StoresMarkerAnd64BitSecondsAndReadsBare32BitTimes) {
  auto bytes = Store([](CArchive& ar) { zplatform::base::StoreTime(ar, 0x123456789LL); });
  EXPECT_EQ(ToHex(bytes), "0A 00 00 80 89 67 45 23 01 00 00 00");
  int64_t t = 0;
  EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { t = zplatform::base::LoadTime(ar); }), -1);
  EXPECT_EQ(t, 0x123456789LL);
  // This DWORD is not the marker, so it is the whole time. The result -1, not 4294967295, shows
  // that the 32-bit form is signed.
  EXPECT_EQ(LoadCause(FromHex("FF FF FF FF"), [&](CArchive& ar) { t = zplatform::base::LoadTime(ar); }), -1);
  EXPECT_EQ(t, -1);
}

TEST(CArchiveObjects, NewClassThenClassReferenceThenObjectReference) {
  CSample a(L"A", 1), b(L"", 2);
  auto bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); });
  EXPECT_EQ(ToHex(bytes),
            "FF FF 01 00 07 00 43 53 61 6D 70 6C 65 "  // new class CSample, schema 1 (index 1)
            "FF FE FF 01 41 00 01 00 00 00 "          // object 2: "A", 1
            "01 80 FF FE FF 00 02 00 00 00 "          // class 1 again; object 3: "", 2
            "02 00 "                                  // object 2 again
            "00 00");                                 // null
  // p4 starts out non-null so that the stored null has to overwrite it.
  CObject *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = &a;
  EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> p1 >> p2 >> p3 >> p4; }), -1);
  ASSERT_TRUE(p1 && p2);
  EXPECT_TRUE(p1->IsKindOf(RUNTIME_CLASS(CSample)));
  EXPECT_EQ(static_cast<CSample*>(p1)->m_text, L"A");
  EXPECT_EQ(static_cast<CSample*>(p2)->m_value, 2);
  // An object reference must give back the same pointer, not a second copy. That is why only p1
  // and p2 are deleted below.
  EXPECT_EQ(p3, p1);
  EXPECT_EQ(p4, nullptr);
  delete p1;
  delete p2;
}

TEST(CArchiveObjects, AppendedOneObjectArchivesReadAsOneSequence) {
  CMemFile file;
  // Each turn's archive is flushed by its destructor and leaves the file at its end, so the next
  // one appends. Each numbers from 1 again and writes the full class tag, so no record depends on
  // an earlier one.
  for (int i = 0; i < 3; ++i) {
    CArchive ar(&file, CArchive::store);
    CSample s(L"rec", i);
    ar << &s;
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  for (int i = 0; i < 3; ++i) {
    CSample* p = nullptr;
    ar >> p;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_value, i);
    // Deleting at once is fine because no later record refers back to this object by index.
    delete p;
  }
  EXPECT_TRUE(ar.IsBufferEmpty());
  EXPECT_EQ(ar.GetRemainingBytes(), 0u);
}

TEST(CArchiveObjects, IndexesFrom0x7FFFUseTheBigTag) {
  std::vector<std::unique_ptr<CSample>> many;
  for (int i = 0; i < 0x7FFF; ++i) many.push_back(std::make_unique<CSample>(L"", i));
  COther late;
  COther late2;
  // Indexes: class CSample 1, samples 2..0x8000; class COther 0x8001, objects 0x8002, 0x8003.
  auto bytes = Store([&](CArchive& ar) {
    for (auto& s : many) ar << s.get();
    // Sample k has index k + 2, so many[0x7FFD] is 0x7FFF, the first index that no longer fits the
    // short tag, and many[0x7FFE] is 0x8000.
    ar << &late << &late2 << many[0x7FFD].get() << many[0x7FFE].get();
  });
  // late2: big class tag 0x80008001; then object 0x7FFF as big object tag; 0x8000 likewise.
  EXPECT_EQ(ToHex(bytes.data() + bytes.size() - 18, 18), "FF 7F 01 80 00 80 FF 7F FF 7F 00 00 FF 7F 00 80 00 00");
  std::vector<CObject*> read;
  EXPECT_EQ(LoadCause(bytes,
                      [&](CArchive& ar) {
                        for (int i = 0; i < 0x7FFF + 4; ++i) {
                          CObject* p = nullptr;
                          ar >> p;
                          read.push_back(p);
                        }
                      }),
            -1);
  ASSERT_EQ(read.size(), 0x7FFFu + 4);
  EXPECT_TRUE(read[0x7FFF]->IsKindOf(RUNTIME_CLASS(COther)));
  EXPECT_TRUE(read[0x8000]->IsKindOf(RUNTIME_CLASS(COther)));
  EXPECT_EQ(read[0x8001], read[0x7FFD]);
  EXPECT_EQ(read[0x8002], read[0x7FFE]);
  // The last two entries repeat samples already in the list, so deletion stops after the 0x7FFF
  // samples and the two COther objects.
  for (size_t i = 0; i < 0x7FFF + 2; ++i) delete read[i];
}

TEST(CArchiveObjects, VersionableClassReadsOlderSchema) {
  CVersioned v;
  CObject* p = nullptr;
  // Written by schema 1 of the class: one value only.
  auto bytes = FromHex("FF FF 01 00 0A 00 43 56 65 72 73 69 6F 6E 65 64 07 00 00 00");
  // The data is the class tag with schema 1, a name of 10 bytes and one int. An attempt to read
  // m_b as well would run past the end and give endOfFile.
  EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> p; }), -1);
  auto* read = dynamic_cast<CVersioned*>(p);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_schemaSeen, 1u);
  EXPECT_EQ(read->m_a, 7);
  delete p;
}

TEST(CArchiveObjects, TypedReadOperatorRequiresTheClass) {
  COther other;
  auto bytes = Store([&](CArchive& ar) { ar << &other; });
  CSample* p = reinterpret_cast<CSample*>(&other);
  // The typed operator asks for CSample, and the stored COther is not derived from it, so the read
  // throws. The pointer is never used to reach an object.
  EXPECT_EQ(LoadCause(bytes, [&](CArchive& ar) { ar >> p; }), CArchiveException::badClass);
}

TEST(CArchiveDamage, EveryDamagedOrCutShortArchiveEndsInAnArchiveException) {
  // A complete new-class tag for CSample, which takes index 1. The object after it gets index 2,
  // so the tag 01 00 in a later row names a class where an object belongs.
  const std::string header = "FF FF 01 00 07 00 43 53 61 6D 70 6C 65 ";
  struct Row {
    const char* what;
    std::string hex;
    int cause;
  } rows[] = {
      {"empty", "", CArchiveException::endOfFile},
      {"half a tag", "FF", CArchiveException::endOfFile},
      {"class name cut short", "FF FF 01 00 07 00 43 53", CArchiveException::badClass},
      {"unknown class", "FF FF 01 00 07 00 43 4E 6F 53 75 63 68", CArchiveException::badClass},
      {"class name of 200 bytes", "FF FF 01 00 C8 00 43", CArchiveException::badClass},
      {"wrong schema", "FF FF 02 00 07 00 43 53 61 6D 70 6C 65", CArchiveException::badSchema},
      {"class reference before any class", "05 80", CArchiveException::badIndex},
      {"object reference before any object", "03 00", CArchiveException::badIndex},
      {"big class reference out of range", "FF 7F 09 00 00 80", CArchiveException::badIndex},
      {"object reference naming a class", header + "FF FE FF 00 00 00 00 00 01 00", CArchiveException::badIndex},
      {"object data cut short", header + "FF FE FF 05 41 00", CArchiveException::endOfFile},
      {"string length beyond the file", header + "FF FE FF FF FF FF FF FF FF 7F", CArchiveException::endOfFile},
      {"64-bit string length", header + "FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", CArchiveException::endOfFile},
      {"value cut short", header + "FF FE FF 00 01 00", CArchiveException::endOfFile},
  };
  // The lengths in the string rows are claims the data cannot meet: 5 units need 10 bytes where 2
  // remain, and the 64-bit length would overflow if doubled to bytes. The loop has no exit of its
  // own; it ends when the archive throws.
  for (const Row& row : rows) {
    // Read objects until the archive fails, as the record-file readers do.
    CObject* p = nullptr;
    EXPECT_EQ(LoadCause(FromHex(row.hex),
                        [&](CArchive& ar) {
                          for (;;) {
                            // Without this reset, p would still hold the object deleted on the
                            // turn before when the next read throws, and the null check after the
                            // loop would fail.
                            p = nullptr;
                            ar >> p;
                            delete p;
                          }
                        }),
              row.cause)
        << row.what;
    EXPECT_EQ(p, nullptr) << row.what;
    EXPECT_EQ(g_liveSamples, 0) << row.what << ": the half-read object is deleted";
  }
}

TEST(CArchiveDamage, ObjectsBeforeACutShortOneStayReadable) {
  CSample a(L"first", 1), b(L"second", 2);
  auto bytes = Store([&](CArchive& ar) { ar << &a << &b; });
  // This leaves one byte of b's four-byte value. Its tag and text still read well, so the failure
  // comes inside Serialize, after the object has been made.
  bytes.resize(bytes.size() - 3);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CSample* first = nullptr;
  ar >> first;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_text, L"first");
  delete first;
  CSample* second = nullptr;
  try {
    ar >> second;
    FAIL() << "read past the end";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    e->Delete();
  }
  // The throw comes before the operator assigns its result, so the caller has nothing to delete.
  EXPECT_EQ(second, nullptr);
}

TEST(CArchiveState, WrongDirectionAndClosedArchivesThrow) {
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  int i = 0;
  try {
    storing >> i;
    FAIL();
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
    e->Delete();
  }
  // The refused read above must leave the archive usable and its data untouched; the length check
  // below expects just these 4 bytes.
  storing << 1;
  storing.Close();
  EXPECT_EQ(storing.GetFile(), nullptr);
  try {
    storing << 2;
    FAIL();
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::genericException);
    e->Delete();
  }
  EXPECT_EQ(file.GetLength(), 4u);
  file.SeekToBegin();
  CArchive loading(&file, CArchive::load);
  try {
    loading << 3;
    FAIL();
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
    e->Delete();
  }
}

TEST(CArchiveState, LoadingFlushPutsTheFileBackWhereReadingStopped) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << 1 << 2 << 3;
  }
  EXPECT_EQ(file.GetLength(), 12u);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  int v = 0;
  ar >> v;
  // All 12 bytes fit the default 4096-byte buffer, so the first read takes in the whole file
  // although only one int is used.
  EXPECT_EQ(file.GetPosition(), 12u);  // read ahead into the buffer
  // Eight buffered bytes are unread, so the file goes back from 12 to 4. The next read fills the
  // buffer again from there and finds the 2.
  ar.Flush();
  EXPECT_EQ(file.GetPosition(), 4u);
  ar >> v;
  EXPECT_EQ(v, 2);
}

TEST(CArchiveState, RawReadAnswersShortAtTheEndWithoutThrowing) {
  auto bytes = FromHex("01 02 03");
  CMemFile file(bytes.data(), 3);
  CArchive ar(&file, CArchive::load);
  BYTE buf[8] = {};
  EXPECT_EQ(ar.Read(buf, 8), 3u);
  EXPECT_EQ(buf[2], 3);
  EXPECT_EQ(ar.Read(buf, 8), 0u);
}

TEST(CArchiveDamage, EveryCutAndEveryByteChangeEndsCleanly) {
  CSample a(L"first title", 1), b(L"", 2);
  CStringList names;
  names.AddTail(CString(L"x"));
  // The sequence mixes a new class, a class reference, an object reference, a list holding a
  // string, a null and a time, so that a cut or changed byte can land in each kind of data.
  auto good = Store([&](CArchive& ar) {
    ar << &a << &b << &a << &names << static_cast<CObject*>(nullptr);
    zplatform::base::StoreTime(ar, 1700000000);
  });
  auto readAll = [](const std::vector<BYTE>& bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::vector<CObject*> owned;
    try {
      for (int i = 0; i < 5; ++i) {
        CObject* p = nullptr;
        ar >> p;
        bool seen = false;
        // The same pointer can come back more than once, as the third read does for a in good
        // data, and a changed tag may cause further repeats. Keeping each pointer once avoids
        // deleting it twice.
        for (CObject* o : owned) seen = seen || o == p;
        if (p && !seen) owned.push_back(p);
      }
      zplatform::base::LoadTime(ar);
    } catch (CArchiveException* e) {
      e->Delete();
    }
    // Objects read before the failure belong to the caller and are freed here, whether or not an
    // exception came. The half-read one is the archive's to delete.
    for (CObject* o : owned) delete o;
  };
  for (size_t cut = 0; cut < good.size(); ++cut) {
    readAll(std::vector<BYTE>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
  }
  for (size_t at = 0; at < good.size(); ++at) {
    // These values are ones the format treats specially or that lie next to them, such as 7F and
    // 80 in tags and FE and FF in marks and escapes. A changed byte may still give a readable
    // archive, so no particular outcome is checked.
    for (BYTE v : {BYTE{0x00}, BYTE{0x01}, BYTE{0x7F}, BYTE{0x80}, BYTE{0xFE}, BYTE{0xFF}}) {
      auto bad = good;
      bad[at] = v;
      readAll(bad);
    }
  }
  EXPECT_EQ(g_liveSamples, 2);  // a and b only: nothing read was leaked
}
