// Report viewer of the desktop: the pages of a report (zoom, fit), printing, saving as PDF or,
// in text mode, as text; and the destination that opens it for every report.
#pragma once

#include "host/framework/NRelatorio_U.h"

#include <QDialog>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class TnRenderizadorRelatorio;

class TnFrmVisRepPower : public QDialog
{
public:
    TnFrmVisRepPower(const TnPedidoRelatorio& pedido, QWidget* parent = nullptr);
    ~TnFrmVisRepPower() override;

    QPrintPreviewWidget* Previa() const { return m_previa; }
    int Paginas() const;
    int SalvarPDF(const QString& arquivo);
    int SalvarTexto(const QString& arquivo);

private:
    TnPedidoRelatorio m_pedido;
    std::unique_ptr<TnRenderizadorRelatorio> m_render;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_previa = nullptr;
};

// Opens the viewer (modal) for each report.
class TnServicoRelatorioPrevia : public IServicoRelatorio
{
public:
    void Imprimir(TnPedidoRelatorio& pedido) override;
};
