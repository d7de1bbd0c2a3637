#pragma once
// The rules a library's values keep, whoever made the definition: the
// parser holds its XML to them (and says where a rule is broken), and the
// reader of a kept form holds what it reads to the same ones, so a form
// never gives a library the parser would have refused.
#include <cstddef>
#include <string_view>
#include <vector>

#include "runtime/assets/LibraryDefinition.h"

namespace rt::library {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// An authored class name: a letter or '_', then letters, digits, '_', '.', '-'.
bool validClassName(std::string_view name);
// An inline class's name, made by the parser: its owner's authored name, '/',
// where it stands, '@' and its line; no authored class can have one.
bool validInlineClassName(std::string_view name);
// Alphas, gradient ratios and tint amounts run from 0 to 1.
bool isUnit(double v);
// The first child named as one before it (unnamed ones aside), or kNone.
std::size_t childNamedTwice(const std::vector<ChildDef>& children);
// The first frame labelled as one before it (unlabelled ones aside), or kNone.
std::size_t frameLabelledTwice(const std::vector<FrameDef>& frames);
// The first stop whose ratio is outside 0..1 or below the one before it, or kNone.
std::size_t stopOutOfOrder(const std::vector<GradientStopDef>& stops);

} // namespace rt::library
