// The file destination of batch runs: every report of a run written to a .pdf or .txt file,
// and the entry point by which a program that does not link Qt Gui loads this library only
// when it is asked for reports.
#pragma once

#include "host/framework/NRelatorio_U.h"

#include <QFileInfo>
#include <QString>
#include <memory>
#include <vector>

class QCoreApplication;

// Destination that writes every report to a file (.pdf or .txt by the name's extension).
class TnServicoRelatorioArquivo : public IServicoRelatorio
{
public:
    explicit TnServicoRelatorioArquivo(const QString& arquivo) : m_arquivo(arquivo) {}
    void Imprimir(TnPedidoRelatorio& pedido) override;
    // Files written and their page counts, in order.
    struct Gerado { QString arquivo; int paginas; };
    const std::vector<Gerado>& Gerados() const { return m_gerados; }
    // Whether the extension is one this destination writes.
    static bool ExtensaoValida(const QString& arquivo)
    {
        const QString ext = QFileInfo(arquivo).suffix().toLower();
        return ext == QLatin1String("pdf") || ext == QLatin1String("txt");
    }

private:
    QString m_arquivo;
    std::vector<Gerado> m_gerados;
};

// What the library's entry point answers.
struct TnEntradaRelatorio
{
    // The application reports are painted under (Qt Gui; offscreen unless QT_QPA_PLATFORM says).
    QCoreApplication* (*CriarAplicacao)(int& argc, char** argv);
    std::shared_ptr<TnServicoRelatorioArquivo> (*CriarServicoArquivo)(const QString& arquivo);
};

// The library's file and the name of its entry point, for dlopen/dlsym.
inline constexpr const char* kBibliotecaRelatorio = "libVornHostReport.so";
inline constexpr const char* kNomeEntradaRelatorio = "VornEntradaRelatorio";
extern "C" const TnEntradaRelatorio* VornEntradaRelatorio();
