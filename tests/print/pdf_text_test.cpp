/*
 * Checks that letters held in code page 437 come out right in a PDF, first as bytes and then on a
 * real page. One test passes lines straight to PdfLineText. The other prints through a PrintJob
 * and reads the page back with pdftotext, and it skips where libharu or that tool is absent.
 */
#include "print/pdf_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "print/pdf_library.h"
#include "print/pdf_printer.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "support/test_support.h"

namespace rq {
namespace {

TEST(PdfText, CodePage437LettersBecomeTheFontsBytes) {
  struct {
    // The literals break before EZ because a hex escape takes every hex digit that follows:
    // unbroken, \xA5 would swallow the E.
    std::string line, text;
  } cases[] = {
      {"JOS\x90 NU\xA5" "EZ", "JOS\xC9 NU\xD1" "EZ"},
      {"\x82\xA4\x81\x87\x9A\x80\xE1", "\xE9\xF1\xFC\xE7\xDC\xC7\xDF"},
      {"\x9C 5 \xAB", "\xA3 5 \xBD"},
      {"\x9F", "\x83"},
      // Lines, shades, Greek and controls would be stray glyphs: blanks.
      {"a\xC4\xB0\xE0\x07z", "a    z"},
      {"plain ~ text", "plain ~ text"},
  };
  for (const auto& c : cases) EXPECT_EQ(PdfLineText(c.line), c.text) << c.line;
}

class PdfLettersTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    test::ScreenTest::SetUp();
    // A skip in SetUp keeps the test body from running.
    if (!PdfLibraryBuiltIn()) GTEST_SKIP() << "built without libharu: no PDF printer";
  }
};

TEST_F(PdfLettersTest, APrintedNameShowsItsLettersOnThePage) {
  SetPrinterDevice(std::make_unique<PdfPrinter>(dir));
  PrintJob job("");
  job.titleLine();
  job.line("JOS\x90 NU\xA5" "EZ, FRAN\x80OIS M\x9A" "LLER");
  job.formFeed();
  job.finish(AfterPrinting::Return);
  if (test::RunCommand("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext not installed";
  std::string pdf;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".pdf") pdf = e.path().string();
  ASSERT_FALSE(pdf.empty());
  std::string text = test::RunCommand("pdftotext -enc UTF-8 -layout '" + pdf + "' -");
  EXPECT_NE(text.find("JOSÉ NUÑEZ, FRANÇOIS MÜLLER"), std::string::npos) << text;
}

}  // namespace
}  // namespace rq
