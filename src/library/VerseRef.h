#pragma once

#include <QHashFunctions>
#include <QtGlobal>

// Un lugar de la Biblia: libro 1–66 en el orden del canon, capítulo y versículo.
struct VerseRef
{
    qint32 book = 1;
    qint32 chapter = 1;
    qint32 verse = 1;

    friend bool operator==(const VerseRef &, const VerseRef &) = default;
};

inline size_t qHash(const VerseRef &r, size_t semilla = 0) noexcept
{
    return qHashMulti(semilla, r.book, r.chapter, r.verse);
}
