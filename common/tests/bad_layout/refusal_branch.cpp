// Must not compile: a typo in a rarely taken refusal fails the build.
#include "tio.h"

void refusal(tio::Io& io, int n) {
  if (n < 0) io.refuse("(' N = ',I3,' is negative'", n);
}
