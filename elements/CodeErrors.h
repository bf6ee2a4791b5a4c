#pragma once

// Error texts the code elements share.
namespace CodeErrors {

// A code with nothing to encode (an empty bound value): it shows and prints no symbol,
// never one padded or built from nothing.
inline constexpr char Empty[] = "Barcode is empty";

} // namespace CodeErrors
