/*
 * Joins the served faces, in list order, into one comma-separated text, or "nothing" for an empty
 * list.
 */
#include "run/served_faces.h"

namespace tarvok::run {

std::string faces_text(const served_faces& faces) {
  std::string text;
  for (const served_face& face : faces) {
    if (!text.empty()) text += ", ";
    text += face.name;
    if (!face.where.empty()) text += " " + face.where;
  }
  return text.empty() ? "nothing" : text;
}

}  // namespace tarvok::run
