/*
 * Ranks candidate words by how close they are to a word that matched nothing. Distance folds case
 * and takes the smallest of the plain edit distance, a containment shortcut and a prefix shortcut.
 * NearestWords sorts the candidates stably by that distance and removes repeats, and NearestHint
 * formats the result for a message.
 */
#include "nearest_words.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace qdhost {
namespace {

std::string Lower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Levenshtein distance kept in one row: row[j] holds the distance between a's first i letters and
// b's first j, and diagonal keeps the previous row's entry j-1; "cat" against "cart" gives 1.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Distance of a candidate: the plain edit distance, or, when nearer, how far the word is from
// the candidate's beginning or from a part of it, with the candidate's further letters
// counting half.
size_t Distance(const std::string& word, const std::string& candidate) {
    std::string w = Lower(word), c = Lower(candidate);
    size_t distance = EditDistance(w, c);
    // When the candidate contains the word, the distance is half its extra letters, rounded up:
    // "punch" in "punchunit" gives (9-5+1)/2 = 2 instead of the edit distance 4.
    if (!w.empty() && c.find(w) != std::string::npos)
        distance = std::min(distance, (c.size() - w.size() + 1) / 2);
    // Prefix case: the edit distance to the candidate's first letters plus half the rest; "fini"
    // against "finisher" gives 0 + (4+1)/2 = 2.
    if (c.size() > w.size())
        distance = std::min(distance,
                            EditDistance(w, c.substr(0, w.size())) + (c.size() - w.size() + 1) / 2);
    return distance;
}

} // namespace

std::vector<std::string> NearestWords(const std::string& word,
                                      const std::vector<std::string>& candidates, size_t count) {
    std::vector<std::pair<size_t, size_t>> ranked; // distance, position
    for (size_t i = 0; i < candidates.size(); ++i)
        ranked.push_back({Distance(word, candidates[i]), i});
    // The pairs are (distance, position), so equal distances keep the candidates' order.
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::string> nearest;
    // A candidate listed twice is taken only once.
    for (size_t i = 0; i < ranked.size() && nearest.size() < count; ++i)
        if (std::find(nearest.begin(), nearest.end(), candidates[ranked[i].second]) ==
            nearest.end())
            nearest.push_back(candidates[ranked[i].second]);
    return nearest;
}

std::string NearestHint(const std::string& word, const std::vector<std::string>& candidates) {
    std::vector<std::string> nearest = NearestWords(word, candidates);
    // Empty when there are no candidates.
    if (nearest.empty())
        return "";
    std::string hint = "nearest: ";
    for (size_t i = 0; i < nearest.size(); ++i)
        hint += (i ? ", " : "") + nearest[i];
    return hint;
}

} // namespace qdhost
