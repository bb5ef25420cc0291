// Lines, indentation and line ends of a file's text, as the writer needs them
// to place new elements the way their neighbours stand.
#pragma once

#include <string>
#include <string_view>

class TextLayout {
  public:
    explicit TextLayout(std::string_view pText);

    // "\r\n", "\n" or (in a file without line feeds) "\r" after the first
    // line, or "" for a file of one line.
    std::string_view LineEnd() const { return FLineEnd; }
    // The line end for text that must break lines even in a one-line file
    // (a memo's). The reader takes every carriage return out of a file that
    // has lone ones, so there a memo's lines end with CR LF, of which the
    // line feed stays.
    std::string_view LineEndOrDefault() const { return FLineEnd.empty() || FLineEnd == "\r" ? "\r\n" : FLineEnd; }
    // One level of indentation: the leading blanks of the first indented
    // line, or a tab.
    std::string_view IndentUnit() const { return FIndentUnit; }

    std::size_t LineStart(std::size_t pPos) const;
    // The blanks (spaces and tabs) that begin pPos's line, when nothing else
    // stands before pPos on it; empty otherwise.
    std::string_view IndentBefore(std::size_t pPos) const;
    // Only blanks stand between the line's start and pStart, and between pEnd
    // and the line's end.
    bool OnOwnLine(std::size_t pStart, std::size_t pEnd) const;
    // Only blanks stand between the line's start and pPos.
    bool StartsLine(std::size_t pPos) const;
    // Just after the line end that follows pEnd past blanks, or pEnd when
    // something else follows.
    std::size_t AfterLineEnd(std::size_t pEnd) const;

  private:
    std::string_view FText;
    std::string_view FLineEnd;
    char FBreak = '\n'; // the character that ends a line
    std::string FIndentUnit = "\t";
};
