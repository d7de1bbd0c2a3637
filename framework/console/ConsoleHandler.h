#pragma once
// A console command handler: a callable with a fixed list of typed
// parameters, the trailing ones with defaults. The console passes argument
// words as texts; they are converted to the parameter types here.
//
//   ConsoleHandler::of<int, std::string>([](int n, std::string who) { ... }, std::string("me"));
//
// takes one required number and an optional text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fw {

struct ConsoleHandler {
    std::size_t requiredCount = 0; // parameters without a default
    std::size_t declaredCount = 0; // all parameters
    // Called with requiredCount..declaredCount words.
    std::function<void(const std::vector<std::string>& words)> call;

    // The number a word spells, cut toward zero; 0 for a word that is none.
    static double number(const std::string& word) {
        if (word.empty()) return 0;
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        if (end != word.c_str() + word.size() || std::isnan(v) || std::isinf(v)) return 0;
        return v;
    }

    template <class T>
    static T convert(const std::string& word) {
        if constexpr (std::is_same_v<T, std::string>) {
            return word;
        } else if constexpr (std::is_same_v<T, double>) {
            return number(word);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrap32(number(word))));
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            return static_cast<std::uint32_t>(wrap32(number(word)));
        } else {
            static_assert(sizeof(T) == 0, "console parameters are texts, int32, uint32 or double");
        }
    }

    template <class... P, class F, class... D>
    static ConsoleHandler of(F fn, D... defaults) {
        constexpr std::size_t declared = sizeof...(P);
        constexpr std::size_t withDefault = sizeof...(D);
        static_assert(withDefault <= declared, "more defaults than parameters");
        auto defs = std::make_tuple(std::move(defaults)...);
        return ConsoleHandler{declared - withDefault, declared,
                              [fn = std::move(fn), defs](const std::vector<std::string>& words) {
                                  callWith<P...>(fn, defs, words, std::index_sequence_for<P...>{});
                              }};
    }

private:
    // The low 32 bits of a whole number.
    static std::int64_t wrap32(double v) {
        const double t = std::trunc(v);
        const double m = std::fmod(t, 4294967296.0);
        return static_cast<std::int64_t>(m < 0 ? m + 4294967296.0 : m);
    }

    template <class T, std::size_t I, std::size_t Declared, class Defs>
    static T argument(const std::vector<std::string>& words, const Defs& defs) {
        constexpr std::size_t firstDefault = Declared - std::tuple_size_v<Defs>;
        if (I < words.size()) return convert<T>(words[I]);
        if constexpr (I >= firstDefault) return T(std::get<I - firstDefault>(defs));
        else return T{}; // not reached: the console checks the word count
    }

    template <class... P, class F, class Defs, std::size_t... I>
    static void callWith(const F& fn, const Defs& defs, const std::vector<std::string>& words,
                         std::index_sequence<I...>) {
        fn(argument<P, I, sizeof...(P)>(words, defs)...);
    }
};

} // namespace fw
