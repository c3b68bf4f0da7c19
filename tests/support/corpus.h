#pragma once
// Where the tests find the shared picture corpus: $DUOMIRA_CORPUS, else the
// folder the build was configured with (CMake's CORPUS_DIR, by default
// ../shared/corpus beside the source tree), whatever the working folder is.

#include <QString>

namespace testcorpus {

// The corpus folder, whether or not it is there.
QString folder();

// Empty while the corpus folder is there; otherwise the one line that says it
// is missing and names the folder looked for.
QString missing();

// The path of a file of the corpus. Throws std::runtime_error with missing()'s
// line when the corpus is not there, so that a test stops with that reason
// instead of working on nothing.
QString file(const QString& relativePath);

} // namespace testcorpus
