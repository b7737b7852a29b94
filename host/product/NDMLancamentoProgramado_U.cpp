// Entries of a programmed-entry template in a month.
#include "host/product/NDMLancamentoProgramado_U.h"

#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

namespace {

const char* const cColunas[] = {"CHAVELCTOCTB", "DATALCTOCTB", "CONTACTBDEB", "CONTACTBCRED", "VALORLCTOCTB", "COMPLHIST"};

const bool registrado = [] {
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TnDMLancamentoProgramado")))
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TnDMLancamentoProgramado>(QStringLiteral("TnDMLancamentoProgramado")));
    return true;
}();

} // namespace

TnDMLancamentoProgramado::TnDMLancamentoProgramado() : m_cds(std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsLctoProg")))
{
    (void)registrado;
    SetClassName(QStringLiteral("TnDMLancamentoProgramado"));
    m_cds->AddField(QStringLiteral("CHAVELCTOCTB"), ftInteger);
    m_cds->AddField(QStringLiteral("DATALCTOCTB"), ftDate);
    m_cds->AddField(QStringLiteral("CONTACTBDEB"), ftLargeint);
    m_cds->AddField(QStringLiteral("CONTACTBCRED"), ftLargeint);
    m_cds->AddField(QStringLiteral("VALORLCTOCTB"), ftFMTBcd, 2, false, 18);
    m_cds->AddField(QStringLiteral("COMPLHIST"), ftString, 300);
    m_cds->CreateDataSet();
    m_cds->SetLogChanges(false);
    AddComponent(QStringLiteral("cdsLctoProg"), static_cast<TnClientDataSet*>(m_cds.get()));
}

TnDMLancamentoProgramado::~TnDMLancamentoProgramado() = default;

void TnDMLancamentoProgramado::Abrir(int empresa, int codigo, const QDate& data)
{
    m_empresa = empresa;
    m_codigo = codigo;
    m_data = data;
    Refresh();
}

void TnDMLancamentoProgramado::Refresh()
{
    m_cds->DisableControls();
    m_cds->EmptyDataSet();
    if (m_empresa > 0 && m_codigo > 0 && m_data.isValid()) {
        const QDate ini(m_data.year(), m_data.month(), 1);
        const QList<QVariantList> linhas = PegarLinhas(
            QStringLiteral("select CHAVELCTOCTB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, COMPLHIST from LCTOCTB "
                           "where CODIGOEMPRESA = ? and CODIGOLCTOPROG = ? and DATALCTOCTB >= ? and DATALCTOCTB <= ? "
                           "order by DATALCTOCTB, CHAVELCTOCTB"),
            {m_empresa, m_codigo, ini, ini.addMonths(1).addDays(-1)});
        for (const QVariantList& l : linhas) {
            m_cds->Append();
            for (int i = 0; i < int(std::size(cColunas)); ++i) {
                TField* f = m_cds->FieldByName(QLatin1String(cColunas[i]));
                if (f->DataType() == ftDate)
                    f->SetAsDate(ParaData(l.at(i)));
                else
                    f->SetValue(l.at(i));
            }
            m_cds->Post();
        }
    }
    m_cds->First();
    m_cds->EnableControls();
}
