// Provider of the translator pages, in place of the embedded browser: fetches the document
// of an address. Chosen by [Tradutor] Provedor of the program ini: "manual" (default) or
// "endereco".
#pragma once

#include <QString>
#include <memory>

class TnProvedorPagina
{
public:
    virtual ~TnProvedorPagina() = default;
    virtual QString Nome() const = 0;
    // Whether the text is asked of the user instead of read from the page.
    virtual bool Manual() const = 0;
    // The document of an http(s) address ("data:" addresses never reach a provider).
    virtual QString Buscar(const QString& url) = 0;
};

// The provider the settings name; Exception for an unknown name.
std::unique_ptr<TnProvedorPagina> CriarProvedorPagina();
