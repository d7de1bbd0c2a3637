#pragma once
// A min-heap on a score function, the open list of the pets' path search.
// Slot 0 holds an element of lowest score; the parent of slot n is slot
// (n - 1) / 2. Every comparison is strict, so elements of equal score keep
// the order the swaps leave them in: the search's choice between equal
// paths depends on it.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace rooms::pets {

template <typename T>
class BinaryHeap {
public:
    using Score = std::function<int(const T&)>;

    explicit BinaryHeap(Score score) : m_score(std::move(score)) {}

    void push(T element) {
        m_content.push_back(std::move(element));
        sinkDown(m_content.size() - 1);
    }

    // The element of lowest score; the heap must not be empty.
    T pop() {
        T result = std::move(m_content.front());
        T last = std::move(m_content.back());
        m_content.pop_back();
        if (!m_content.empty()) {
            m_content.front() = std::move(last);
            bubbleUp(0);
        }
        return result;
    }

    // After the element's score has dropped: moves it towards the root.
    void rescoreElement(const T& element) {
        for (std::size_t i = 0; i < m_content.size(); ++i)
            if (m_content[i] == element) return sinkDown(i);
    }

    std::size_t size() const { return m_content.size(); }
    void reset() { m_content.clear(); }
    const std::vector<T>& content() const { return m_content; }

private:
    void sinkDown(std::size_t n) {
        while (n > 0) {
            const std::size_t parent = (n - 1) / 2;
            if (!(m_score(m_content[n]) < m_score(m_content[parent]))) break;
            std::swap(m_content[n], m_content[parent]);
            n = parent;
        }
    }

    void bubbleUp(std::size_t n) {
        const std::size_t length = m_content.size();
        const int score = m_score(m_content[n]);
        for (;;) {
            const std::size_t first = 2 * n + 1, second = 2 * n + 2;
            std::size_t swap = length;
            int firstScore = 0;
            if (first < length) {
                firstScore = m_score(m_content[first]);
                if (firstScore < score) swap = first;
            }
            if (second < length) {
                const int secondScore = m_score(m_content[second]);
                if (secondScore < (swap == length ? score : firstScore)) swap = second;
            }
            if (swap == length) return;
            std::swap(m_content[n], m_content[swap]);
            n = swap;
        }
    }

    Score m_score;
    std::vector<T> m_content;
};

} // namespace rooms::pets
