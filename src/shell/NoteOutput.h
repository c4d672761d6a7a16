#pragma once

#include "note/CalculationNote.h"

#include <functional>
#include <string>

namespace shell {

enum class Paper { A4, A3 };

/**
 * Writes the note as a PDF file at `path`: drawn into a temporary file, its outline and information
 * added, then put in place as studies and workbooks are (the old file whole until the new one is
 * complete). `pageDone` as note::render: a false answer stops and nothing is written (returns false).
 * Throws std::runtime_error with one French sentence when the file cannot be written.
 */
bool writeNotePdf(const note::CalculationNote& note, const std::string& path, Paper paper,
                  const std::function<bool(int, int)>& pageDone = {});

} // namespace shell
