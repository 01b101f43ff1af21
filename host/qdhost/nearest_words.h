// Suggestions for a word that matches nothing: the valid words nearest to it, for the one
// line that tells a user what they could have meant.
#pragma once

#include <string>
#include <vector>

namespace qdhost {

// At most `count` of the candidates, nearest first: by edit distance, ignoring case, with
// candidates that begin with the word or contain it counted as nearer. Ties keep the
// candidates' order.
std::vector<std::string> NearestWords(const std::string& word,
                                      const std::vector<std::string>& candidates, size_t count = 3);

// "nearest: a, b, c" for the message line; "" when there are no candidates.
std::string NearestHint(const std::string& word, const std::vector<std::string>& candidates);

} // namespace qdhost
