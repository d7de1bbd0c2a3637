#pragma once
// Percent-encoding for addresses and form values: letters, digits and
// "-_.~" stay as they are, and so does every character of `keep`; every
// other byte becomes "%XX" (upper-case hex).
#include <string>
#include <string_view>

namespace rt {

std::string percentEncoded(std::string_view text, std::string_view keep = {});

} // namespace rt
