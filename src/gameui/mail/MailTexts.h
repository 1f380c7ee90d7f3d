// The texts of the mail answers' result codes.
#pragma once

namespace mailtexts {

// The text of a send result: its own for -7 to -11, else 214 - code.
int sendResultText(int code);
// The tip of an accept refusal (1 to 4), 0 for a code without one.
int acceptResultText(int code);

}  // namespace mailtexts
