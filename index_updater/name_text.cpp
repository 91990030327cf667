#include "index_updater/name_text.hpp"
