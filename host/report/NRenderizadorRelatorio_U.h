// Pages of a report: lays out a request (template columns, groups, totals, summary and notes
// over the copied rows) into A4 pages with the company/title/period header and the
// "Página n de m" footer, and paints them on a PDF writer, a printer or the preview, or
// writes the text layout. Amounts in pt-BR whatever the locale.
#pragma once

#include "host/framework/NRelatorio_U.h"
#include "host/report/NServicoRelatorioArquivo_U.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QTextDocument;

class TnRenderizadorRelatorio
{
public:
    explicit TnRenderizadorRelatorio(const TnPedidoRelatorio& pedido);
    ~TnRenderizadorRelatorio();

    int Paginas() const { return m_paginas; }
    // Paints every page on the device (newPage between pages); the report's progress is told
    // each page and its cancel throws EAbort.
    void Pintar(QPagedPaintDevice& dispositivo);
    // PDF / text file through the atomic writer; answers the page count.
    int GerarPDF(const QString& arquivo);
    int GerarTexto(const QString& arquivo);
    // The text layout of every page (pages separated by a form feed line).
    QStringList LinhasTexto();
    // Text of a cell as printed.
    QString TextoCelula(int linha, int coluna);

private:
    struct Linha { int tipo; int registro; QStringList textos; };
    enum { lDados, lGrupo, lTotalGrupo, lTotal, lResumo };
    void Montar();
    QStringList TextosRegistro(int registro);
    void PintarPagina(QPainter& p, int pagina);
    void Progresso(int pagina);
    QString TextoValor(const TField& f, const TnColunaRelatorio& c) const;
    QString Rodape(int pagina) const;
    QFont Fonte(const QFont& base, qreal pontos) const;
    // Columns a total's label may cover (itself and the empty ones after it).
    size_t ColunasDoRotulo(const QStringList& textos) const;

    const TnPedidoRelatorio& m_pedido;
    std::vector<TField*> m_campos;
    std::vector<TnColunaRelatorio> m_colunas;
    std::vector<int> m_chars;
    std::vector<bool> m_direita;
    std::vector<Linha> m_linhas;
    std::vector<int> m_inicioPagina;     // first line of each page
    std::unique_ptr<QTextDocument> m_notas;
    int m_paginaNotas = -1;              // page where notes start
    qreal m_yNotas = 0;
    bool m_paisagem = false;
    QSizeF m_pagina;
    QRectF m_corpo;
    QFont m_fonte;
    qreal m_alturaLinha = 11;
    int m_linhasPorPagina = 1;
    int m_paginas = 1;
    qreal m_escala = 1;     // device pixels per point
    qreal m_fator = 1;      // point size of a font one unit high, on the device
};
