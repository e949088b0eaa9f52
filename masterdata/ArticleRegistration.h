#pragma once

namespace dunvar {
// The menu commands of the articles and families and of the article export
// and import ("Articulos" is also the toolbar's articles button).
void registerArticleCommands();
}  // namespace dunvar
